#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

Usage: layercheck.py ROOT

The layers in src/, lowest first: core (QtCore-only rules), platform (desktop helpers),
windows, web and forms (the main form; side by side, none includes another), korvelin
(the main window), then main.cpp. The web helper program may include the web layer's
protocol, none of its other headers, and the core. Generated headers belong to the layer
that generates them.

The tests in tests/ are held to the layers they test: what a test reaches through the
fixtures and support headers it includes counts as its own include. Quoted and
angle-bracket includes count alike; an angle-bracket include that names no file of
the project is a system or Qt header.
"""
import os
import re
import sys

SRC_LAYERS = {"core", "platform", "windows", "web", "web/helper", "forms", "korvelin"}
# What each folder may include, its own folder aside.
ALLOWED = {
    "src/core": set(),
    "src/platform": {"core"},
    "src/windows": {"platform", "core"},
    "src/web": {"core"},
    "src/web/helper": {"web", "core"},
    "src/forms": set(),
    "src/korvelin": {"forms", "windows", "web", "platform", "core"},
    # The rules' tests build without a window: nothing above the core.
    "tests/core": {"core"},
    # The set-up, scenes and access views serve the tests of every layer but the helper
    # program's, which the tests drive as a process of its own.
    "tests/support": {"korvelin", "forms", "windows", "web", "platform", "core"},
    "tests": {"korvelin", "forms", "windows", "web", "platform", "core"},
    # The storm's census and crash report stand on Qt alone.
    "tests/storm": set(),
    # The library the confinement test preloads into the helper stands on the C library.
    "tests/probe": set(),
}
# Where a folder may include only some headers of a layer ALLOWED gives it: the helper
# program and the tutor share the protocol and nothing else of the tutor's side.
ONLY = {
    "src/web/helper": {"web": {"web/webprotocol.h"}},
}
GENERATED = {
    "instructions_form.h": "windows",
    "korvelin_form.h": "forms",
    "korvelin_form_setup.h": "forms",
    "korvelin_form_index.h": "forms",
    "korvelin_numbers.h": "forms",
    "korvelin_shell.h": "forms",
}
# Where the compiler looks for a test's headers besides the test's own folder.
TEST_INCLUDE_DIRS = ["tests/support"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# The moc output of a class whose header stands in the including file's folder.
MOC_OUTPUT = re.compile(r"moc_(\w+)\.cpp")


def folder_of(rel):
    """The folder whose rules a file keeps; None for src/main.cpp, above every layer."""
    parts = rel.split("/")
    if parts[0] == "src":
        if len(parts) == 2:
            return None
        return "src/web/helper" if parts[1:3] == ["web", "helper"] else "src/" + parts[1]
    return "/".join(parts[:-1])


def src_layer(inc):
    """The layer a header of src/ named by its path from src/ belongs to, if any."""
    if inc in GENERATED:
        return GENERATED[inc]
    if inc.startswith("ui_"):
        return "windows"
    parts = inc.split("/")
    if parts[:2] == ["web", "helper"] and len(parts) > 2:
        return "web/helper"
    return parts[0] if len(parts) > 1 and parts[0] in SRC_LAYERS else None


class Tree:
    def __init__(self, root):
        self.root = root
        self.includes = {}  # file -> [(kind, name)]
        for top in ("src", "tests"):
            for dirpath, _, files in os.walk(os.path.join(root, top)):
                for name in sorted(files):
                    if name.endswith((".cpp", ".h")):
                        rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                        with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                            self.includes[rel] = INCLUDE.findall(f.read())

    def resolve(self, rel, kind, inc):
        """What an include names: ("file", path) for a header of tests/, ("layer", name)
        for one of src/, ("own", None) for the unit's moc output or that of a class of its
        folder, ("system", None) for a header from outside the project, (None, None) for
        a quoted name found nowhere."""
        if inc.endswith(".moc"):
            return "own", None
        moc = MOC_OUTPUT.fullmatch(inc)
        if moc and f"{os.path.dirname(rel)}/{moc.group(1)}.h" in self.includes:
            return "own", None
        if rel.startswith("tests/"):
            dirs = ([os.path.dirname(rel)] if kind == '"' else []) + TEST_INCLUDE_DIRS
            for d in dirs:
                path = os.path.normpath(os.path.join(d, inc)).replace(os.sep, "/")
                if path in self.includes:
                    return "file", path
        layer = src_layer(inc)
        if layer is not None:
            return "layer", layer
        return ("system", None) if kind == "<" else (None, None)

    def reach(self, rel):
        """The src layers a file includes, directly or through headers of tests/:
        (layer, include, through) with `through` the header of tests/ that includes it,
        None where the file itself does, and the includes that name nothing."""
        layers, unnamed, seen, todo = [], [], {rel}, [rel]
        while todo:
            current = todo.pop(0)
            for kind, inc in self.includes[current]:
                what, target = self.resolve(current, kind, inc)
                through = None if current == rel else current
                if what == "file" and target not in seen:
                    seen.add(target)
                    todo.append(target)
                elif what == "layer":
                    layers.append((target, inc, through))
                elif what is None and through is None:
                    unnamed.append(inc)
        return layers, unnamed


def check(root):
    tree = Tree(root)
    faults = []
    for rel in sorted(tree.includes):
        folder = folder_of(rel)
        if folder is None:
            continue
        if folder not in ALLOWED:
            faults.append(f"{rel}: {folder} is no layer; tools/layercheck.py names what it may include")
            continue
        own = folder[len("src/"):] if folder.startswith("src/") else None
        layers, unnamed = tree.reach(rel)
        for inc in unnamed:
            faults.append(f"{rel}: includes {inc}, which names no layer")
        for layer, inc, through in layers:
            only = ONLY.get(folder, {}).get(layer)
            if layer != own and (layer not in ALLOWED[folder] or (only is not None and inc not in only)):
                fault = f"{rel}: {folder} includes {inc} of {layer}"
                faults.append(fault + (f", through {through}" if through else ""))
    included = {inc for names in tree.includes.values() for _, inc in names}
    for name in sorted(set(GENERATED) - included):
        faults.append(f"tools/layercheck.py: the generated {name} is included nowhere")
    for folder in sorted(ALLOWED):
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append(f"tools/layercheck.py: the folder {folder} does not exist")
    for folder, layers in sorted(ONLY.items()):
        for layer, headers in sorted(layers.items()):
            for header in sorted(headers):
                if layer not in ALLOWED[folder] or not os.path.isfile(os.path.join(root, "src", header)):
                    faults.append(f"tools/layercheck.py: {folder} may include {header}, which is no header of {layer}")
    return faults


def main():
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

Usage: layercheck.py SRC_DIR

The layers, lowest first: core (QtCore-only rules), platform (desktop helpers),
windows, web and forms (the main form; side by side, none includes another),
korvelin (the main window), then main.cpp. The web helper program may include the web layer's protocol
and the core. Generated headers belong to the layer that generates them.
"""
import os
import re
import sys

# What each folder may include, its own folder aside.
ALLOWED = {
    "core": set(),
    "platform": {"core"},
    "windows": {"platform", "core"},
    "web": {"core"},
    "web/helper": {"web", "core"},
    "forms": set(),
    "korvelin": {"forms", "windows", "web", "platform", "core"},
}
GENERATED = {
    "letter_table": "core",
    "instructions_form.h": "windows",
    "korvelin_form.h": "forms",
    "korvelin_form_setup.h": "forms",
    "korvelin_form_index.h": "forms",
    "korvelin_numbers.h": "forms",
    "korvelin_shell.h": "forms",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    parts = path.split("/")
    if parts[:2] == ["web", "helper"]:
        return "web/helper"
    return parts[0] if len(parts) > 1 else None


def main():
    src = sys.argv[1]
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            rel = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:  # main.cpp sits above every layer
                continue
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                if inc in GENERATED:
                    target = GENERATED[inc]
                elif inc.startswith("ui_"):
                    target = "windows"
                else:
                    target = layer_of(inc)
                if target is None:
                    faults.append(f"{rel}: includes {inc}, which names no layer")
                elif target != own and target not in ALLOWED[own]:
                    faults.append(f"{rel}: {own} includes {inc} of {target}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

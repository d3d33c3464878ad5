#!/usr/bin/env python3
"""The include check (tools/layercheck.py) on a copy of the project's sources with
includes planted: each planted include that breaks the layers is named, in one line, and
nothing else is; the includes that keep them pass."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from contextlib import contextmanager

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKER = os.path.join(ROOT, "tools", "layercheck.py")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(CHECKER))
import layercheck  # noqa: E402

# (case, {file: text}, the check's output; empty where it passes)
CASES = [
    ("main window in angle brackets, in the core", {"src/core/planted.h": "#include <korvelin/korvelin.h>\n"},
     "src/core/planted.h: src/core includes korvelin/korvelin.h of korvelin"),
    ("generated form header in angle brackets", {"src/platform/planted.cpp": "#include <korvelin_form.h>\n"},
     "src/platform/planted.cpp: src/platform includes korvelin_form.h of forms"),
    ("quoted include of a layer above", {"src/windows/planted.cpp": '#include "korvelin/korvelin.h"\n'},
     "src/windows/planted.cpp: src/windows includes korvelin/korvelin.h of korvelin"),
    ("the web side includes the helper program", {"src/web/planted.h": '#  include "web/helper/helper.h"\n'},
     "src/web/planted.h: src/web includes web/helper/helper.h of web/helper"),
    ("the helper program includes the web layer beyond the protocol",
     {"src/web/helper/planted.cpp": '#include "web/webprotocol.h"\n#include <web/remoteweb.h>\n#include "core/picturecheck.h"\n'},
     "src/web/helper/planted.cpp: src/web/helper includes web/remoteweb.h of web"),
    ("the tutor includes a test header", {"src/korvelin/planted.h": '#include "keyref.h"\n'},
     "src/korvelin/planted.h: includes keyref.h, which names no layer"),
    ("a folder the check does not know", {"src/extra/planted.h": '#include "core/letters.h"\n'},
     "src/extra/planted.h: src/extra is no layer; tools/layercheck.py names what it may include"),
    ("a core test includes the main window", {"tests/core/test_planted.cpp": '#include "korvelin/korvelin.h"\n'},
     "tests/core/test_planted.cpp: tests/core includes korvelin/korvelin.h of korvelin"),
    ("a core test, angle brackets", {"tests/core/test_planted.cpp": "#include <platform/launch.h>\n"},
     "tests/core/test_planted.cpp: tests/core includes platform/launch.h of platform"),
    ("a core test, through a support header",
     {"tests/support/planted.h": "#include <korvelin/korvelin.h>\n",
      "tests/core/test_planted.cpp": "#include <planted.h>\n"},
     "tests/core/test_planted.cpp: tests/core includes korvelin/korvelin.h of korvelin, through tests/support/planted.h"),
    ("the storm's helpers include the core", {"tests/storm/planted.h": '#include "core/letters.h"\n'},
     "tests/storm/planted.h: tests/storm includes core/letters.h of core"),
    ("a core test with core support headers, Qt and system headers",
     {"tests/core/test_planted.cpp": '#include "walksteps.h"\n#include <keyref.h>\n#include "core/keymap.h"\n'
                                     "#include <QString>\n#include <zlib.h>\n#include <sanitizer/asan_interface.h>\n"
                                     '#include "test_planted.moc"\n'},
     ""),
    ("a window test includes the main window", {"tests/test_planted.cpp": '#include "game_fixture.h"\n'}, ""),
    ("the moc output of a class of the folder", {"src/windows/planted.cpp": '#include "moc_aboutwindow.cpp"\n'}, ""),
    ("the moc output of a class of another folder",
     {"src/windows/planted.cpp": '#include "moc_korvelin.cpp"\n'},
     "src/windows/planted.cpp: includes moc_korvelin.cpp, which names no layer"),
]


def copy_sources(to):
    def others(folder, names):
        return [n for n in names if not os.path.isdir(os.path.join(folder, n)) and not n.endswith((".cpp", ".h"))]

    for top in ("src", "tests"):
        shutil.copytree(os.path.join(ROOT, top), os.path.join(to, top), ignore=others)


def run_check(root):
    p = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


class LayerCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.root = cls.dir.name
        copy_sources(cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    @contextmanager
    def planted(self, files):
        made = []
        try:
            for rel, text in files.items():
                folder = os.path.dirname(os.path.join(self.root, rel))
                if not os.path.isdir(folder):
                    os.makedirs(folder)
                    made.append(folder)
                path = os.path.join(self.root, rel)
                self.assertFalse(os.path.exists(path))
                made.append(path)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            yield
        finally:
            for path in reversed(made):
                (os.rmdir if os.path.isdir(path) else os.remove)(path)

    def test_planted_includes(self):
        for case, files, fault in CASES:
            with self.subTest(case), self.planted(files):
                self.assertEqual(layercheck.check(self.root), [fault] if fault else [])

    # The program as CTest runs it: silent with status 0 on the copy, one line and status 1
    # with a fault planted.
    def test_status_and_output(self):
        self.assertEqual(run_check(self.root), (0, "", ""))
        _, files, fault = CASES[0]
        with self.planted(files):
            self.assertEqual(run_check(self.root), (1, fault + "\n", ""))


if __name__ == "__main__":
    unittest.main()

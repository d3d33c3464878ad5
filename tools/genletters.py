#!/usr/bin/env python3
"""Writes the letter table (letter_table.cpp) from src/forms/letters.py.

Usage: genletters.py --letters SRC/forms/letters.py --out BUILD/gen

The rules library is built from it alone: it needs none of the form.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import uiwriter  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--letters", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, text in uiwriter.load_module(args.letters).emit_cpp():
        uiwriter.write_if_changed(os.path.join(args.out, name), text)


if __name__ == "__main__":
    main()

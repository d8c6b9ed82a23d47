#!/usr/bin/env python3
"""Draws ZxRes's artwork. Every module draw_*.py in this folder offers ART, a dict from a file name
to a function that returns the file's bytes; this script writes them all here. Run it from any
folder; the files it writes are kept with the sources and named by resources/*.zxr."""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    sys.path.insert(0, HERE)
    names = sorted(f[:-3] for f in os.listdir(HERE) if f.startswith('draw_') and f.endswith('.py'))
    for name in names:
        for file_name, draw in importlib.import_module(name).ART.items():
            with open(os.path.join(HERE, file_name), 'wb') as f:
                f.write(draw())


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Draws the project's artwork: ZxRes's in this folder, kesto's and each game's in its art folder
(every folder named art under buddylist/, games/ and tests/games/). Every module draw_*.py in
such a folder offers ART, a dict from a file name to a function that returns the file's bytes;
this script writes them all beside their modules, where the resource scripts name them and where
they are kept with the sources. Run it from any folder.

    make_art.py [--out FOLDER]   write into FOLDER/<each file's path in the tree> instead, to
                                 compare a fresh drawing with the kept files"""
import argparse
import importlib.util
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def art_folders():
    found = [HERE]
    for top in ('buddylist', 'games', os.path.join('tests', 'games')):
        for folder, dirs, _ in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            if os.path.basename(folder) == 'art':
                found.append(folder)
    return found


def draw_modules(folder):
    return sorted(f[:-3] for f in os.listdir(folder) if f.startswith('draw_') and f.endswith('.py'))


def draw_module(job):
    """job: (folder, module name, out); out None to write beside the modules, else the folder that
    stands for the tree's root."""
    folder, name, out = job
    sys.path.insert(0, folder)
    try:
        # Loaded by path: two games may each have a draw module of one name.
        spec = importlib.util.spec_from_file_location(
            os.path.relpath(folder, ROOT).replace(os.sep, '.') + '.' + name, os.path.join(folder, name + '.py'))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        for file_name, draw in module.ART.items():
            # A name may lead out of the folder (a table drawn for a source file).
            path = os.path.normpath(os.path.join(folder, file_name))
            if out:
                path = os.path.join(out, os.path.relpath(path, ROOT))
                os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'wb') as f:
                f.write(draw())
    finally:
        sys.path.remove(folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out')
    args = parser.parse_args()
    sys.path.insert(0, HERE)
    jobs = [(folder, name, args.out) for folder in art_folders() for name in draw_modules(folder)]
    # The modules are independent and drawing is slow pure Python: one process each, as many at
    # once as there are processors.
    with multiprocessing.get_context('fork').Pool() as pool:
        for _ in pool.imap_unordered(draw_module, jobs):
            pass


if __name__ == '__main__':
    main()

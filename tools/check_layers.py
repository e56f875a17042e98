#!/usr/bin/env python3
"""Fails on any include that runs against the layers of the game.

The layers are given from the top down (CMakeLists.txt's towerhold_layers passes them): a file under
src/<layer>/ may include its own folder and the folders below it, never one above. Game code never
includes SDL, Box2D or curl itself: only platform/ does. Every folder of src/ must be one of the
layers, so that a new folder cannot slip past the check.

    tools/check_layers.py SRC_DIR LAYER [LAYER ...]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ENGINE_ONLY = re.compile(r'^(SDL2?[/_.]|SDL\.h|box2d/|curl/)')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def included_folder(src, file_dir, quote, name):
    """The folder of src/ that an include names, or None for a system or same-folder header."""
    if quote == '<':
        return None
    candidate = os.path.normpath(os.path.join(file_dir, name))
    if os.path.exists(candidate) and not name.startswith('..'):
        return None  # beside the including file: its own folder
    if name.startswith('..'):
        relative = os.path.relpath(candidate, src)
    else:
        relative = os.path.normpath(name)
    parts = relative.split(os.sep)
    if len(parts) < 2 or parts[0] == '..':
        return None
    return parts[0]


def check(src, layers):
    """Returns the faults found, each a line naming the file, the include and the rule."""
    faults = []
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for folder in folders:
        if folder not in layers:
            faults.append(f'{src}/{folder}: a folder in no layer; add it to towerhold_layers in '
                          'CMakeLists.txt, in its place from the top down')
    rank = {layer: index for index, layer in enumerate(layers)}
    for folder in folders:
        if folder not in rank:
            continue
        allowed = layers[rank[folder]:]
        for root, _, files in os.walk(os.path.join(src, folder)):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(root, file_name)
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quote, name = match.groups()
                        where = f'{path}:{number}: #include {quote}{name}{">" if quote == "<" else quote}'
                        if quote == '<' and folder != 'platform' and ENGINE_ONLY.match(name):
                            faults.append(f'{where}: only platform/ includes SDL, Box2D or curl; '
                                          'reach them through a platform interface')
                            continue
                        target = included_folder(src, root, quote, name)
                        if target is None or target in allowed:
                            continue
                        if target in rank:
                            faults.append(f'{where}: {target}/ is above {folder}/; {folder}/ may include '
                                          f'only {", ".join(allowed)} (raise an event or call through '
                                          'an interface the higher layer registers)')
                        else:
                            faults.append(f'{where}: {target}/ is no layer')
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    src, layers = argv[1], argv[2:]
    if not os.path.isdir(src):
        print(f'{src}: no such folder', file=sys.stderr)
        return 2
    faults = check(src, layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) against the layers {" > ".join(layers)}')
        return 1
    print(f'every include of {src} follows the layers {" > ".join(layers)}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

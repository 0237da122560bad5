#!/usr/bin/env python3
"""Lists every include that runs upward through the layers of docs/layers.txt.

Usage: tools/check_layers.py [ROOT]
Each line of docs/layers.txt is one rank, ground first; a line may name several folders, which may
include each other. A file belongs to the longest folder that holds it. Exit status 1 when a file
includes one of a higher rank.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = ('.h', '.hpp', '.cpp', '.cc')


def read_ranks(root):
    ranks = {}
    lines = (root / 'docs' / 'layers.txt').read_text().splitlines()
    for rank, line in enumerate(l for l in lines if l.strip() and not l.lstrip().startswith('#')):
        for folder in line.split():
            ranks[folder.rstrip('/')] = rank
    return ranks


def layer_of(path, ranks):
    owners = [f for f in ranks if path == f or path.startswith(f + '/')]
    return max(owners, key=len) if owners else None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.').resolve()
    ranks = read_ranks(root)
    upward = []
    for top in sorted({f.split('/')[0] for f in ranks}):
        for file in sorted((root / top).rglob('*')):
            if file.suffix not in SOURCES:
                continue
            path = file.relative_to(root).as_posix()
            source = layer_of(path, ranks)
            if source is None:
                continue
            for number, line in enumerate(file.read_text(errors='replace').splitlines(), 1):
                match = INCLUDE.match(line)
                target = layer_of(match.group(1), ranks) if match else None
                if target is not None and ranks[target] > ranks[source]:
                    upward.append(f'{path}:{number}: includes {match.group(1)} ({source} -> {target})')
    for entry in upward:
        print(entry)
    print(f'{len(upward)} upward includes')
    return 1 if upward else 0


if __name__ == '__main__':
    sys.exit(main())

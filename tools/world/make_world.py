#!/usr/bin/python3
"""Writes the bundled sample world: world/tekku/tekkuX-Y.bmp and tekkuX-Y.txt.

Usage: /usr/bin/python3 tools/world/make_world.py [--out DIR] [--preview DIR]
  --out      where the tekku folder goes (default: world/ of the repository)
  --preview  also write each map as PNG, plus world.png with the whole grid, into DIR
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True         # keep the tree free of __pycache__

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import maps                                              # noqa: E402
from paint import Canvas, NAMES, TERRAIN, write_bmp, write_png   # noqa: E402
from scripts import SCRIPTS, encode                      # noqa: E402

# grid name -> drawing, and where the map sits in the overview (column, row from the top)
WORLD = {
    'tekku1-3': (maps.sky, 0, 0),
    'tekku1-2': (maps.shrine, 0, 1),
    'tekku1-1': (maps.village, 0, 2),
    'tekku2-1': (maps.forest, 1, 2),
    'tekku3-1': (maps.beach, 2, 2),
    'tekku1-9': (maps.fields, 0, 3),
}


def overview(pictures, scale=2, gap=8):
    """The grid at half size on a dark ground: up is y+1, right is x+1, 1-9 sits below 1-1."""
    w, h = maps.W // scale, maps.H // scale
    out = Canvas(3 * (w + gap) + gap, 4 * (h + gap) + gap, (40, 44, 52), 0)
    for name, (_, col, row) in WORLD.items():
        cv = pictures[name]
        x0, y0 = gap + col * (w + gap), gap + row * (h + gap)
        for y in range(h):
            for x in range(w):
                out.put(x0 + x, y0 + y, cv.get(x * scale, y * scale))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=os.path.join(here, '..', '..', 'world'))
    ap.add_argument('--preview')
    args = ap.parse_args()
    folder = os.path.join(args.out, 'tekku')
    os.makedirs(folder, exist_ok=True)
    pictures = {}
    for name, (draw, _, _) in WORLD.items():
        cv = draw()
        pictures[name] = cv
        write_bmp(os.path.join(folder, name + '.bmp'), cv)
        with open(os.path.join(folder, name + '.txt'), 'wb') as f:
            f.write(encode(SCRIPTS[name]))
        used = cv.colours()
        terrain = ', '.join(f'{NAMES[c]} {n}' for c, n in sorted(used.items()) if c in TERRAIN)
        print(f'{name}: {cv.w}x{cv.h}, {len(used)} colours; terrain: {terrain}')
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            write_png(os.path.join(args.preview, name + '.png'), cv)
    if args.preview:
        write_png(os.path.join(args.preview, 'world.png'), overview(pictures))


if __name__ == '__main__':
    main()

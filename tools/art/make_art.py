#!/usr/bin/python3
"""Makes the game's own artwork: the sprite sheet, the face and digit strips, the Enter key and
the icons, from the pixel maps and drawing code beside this file.

    /usr/bin/python3 tools/art/make_art.py [--preview [DIR]]

writes assets/bitmaps/*.bmp and assets/icons/* and reads them back to check them. With
--preview it also writes magnified PNG pictures (default /tmp/art-preview) for looking at.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib import files, pixmap                       # noqa: E402
from artlib.image import Image                         # noqa: E402
from artlib.palettes import SPRITE16, VGA16, build_palette, index_image  # noqa: E402
import app_icons                                       # noqa: E402
import check_art                                       # noqa: E402
import digits                                          # noqa: E402
import faces                                           # noqa: E402
import preview                                         # noqa: E402
import sprites                                         # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
BITMAPS = os.path.join(ROOT, 'assets', 'bitmaps')
ICONS = os.path.join(ROOT, 'assets', 'icons')


def vga_indices(image, palette=VGA16):
    lookup = {c: i for i, c in enumerate(palette)}
    for c in image.colours():
        assert c in lookup, 'colour %r is not in the 16-colour palette' % (c,)
    return [[lookup[c] for c in row] for row in image.rows]


def write_vga_bmp(name, image, palette=VGA16):
    files.write_bmp(os.path.join(BITMAPS, name), vga_indices(image, palette), palette, 4)


def write_256_bmp(name, image, fixed):
    palette = build_palette(image, fixed)
    files.write_bmp(os.path.join(BITMAPS, name), index_image(image, palette), palette, 8)
    return palette


def enter_key():
    legend, maps = pixmap.read(os.path.join(HERE, 'enter_key.txt'))
    key = pixmap.to_image(maps['enter-key'], legend)
    assert (key.width, key.height) == (27, 27)
    picture = Image(60, 30, (255, 255, 255))
    picture.paste(key, 0, 0)
    return picture


def icon_images():
    """The icon maps as images, with None where the icon is clear."""
    legend16, _ = pixmap.read(os.path.join(HERE, 'icons', 'legend-16.txt'))
    legend256, _ = pixmap.read(os.path.join(HERE, 'icons', 'legend-256.txt'))
    out = {}
    for name in ('app', 'doc'):
        _, maps = pixmap.read(os.path.join(HERE, 'icons', name + '.txt'), legend16)
        for size in (32, 16):
            rows = maps['%s-%d' % (name, size)]
            assert len(rows) == size, '%s-%d has %d rows' % (name, size, len(rows))
            out[name, size, 16] = pixmap.to_image(rows, legend16, size)
            out[name, size, 256] = pixmap.to_image(rows, legend256, size)
    return out


def ico_entry(image, colours):
    clear = [[c is None for c in row] for row in image.rows]
    if colours == 16:
        lookup = {c: i for i, c in enumerate(VGA16)}
        indices = [[0 if c is None else lookup[c] for c in row] for row in image.rows]
        return indices, VGA16, 4, clear
    used = sorted({c for row in image.rows for c in row if c is not None})
    palette = [(0, 0, 0)] + [c for c in used if c != (0, 0, 0)]
    assert len(palette) <= 256
    palette += [(0, 0, 0)] * (256 - len(palette))
    lookup = {c: i for i, c in enumerate(palette)}
    indices = [[0 if c is None else lookup[c] for c in row] for row in image.rows]
    return indices, palette, 8, clear


def write_icons(icons):
    files.write_ico(os.path.join(ICONS, 'app.ico'), [
        ico_entry(icons['app', 32, 256], 256),
        ico_entry(icons['app', 16, 16], 16),
        ico_entry(icons['app', 32, 16], 16),
    ])
    files.write_ico(os.path.join(ICONS, 'doc.ico'), [
        ico_entry(icons['doc', 32, 16], 16),
        ico_entry(icons['doc', 16, 16], 16),
    ])
    files.write_png(os.path.join(ICONS, 'doc-32.png'), icons['doc', 32, 16])


def write_app_icons():
    """The application icon at every size, for the window and the desktop's icon theme."""
    for size, rows in app_icons.build().items():
        image = Image(size, size, None)
        image.rows = rows
        files.write_png(os.path.join(ICONS, 'app-%d.png' % size), image)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--preview', nargs='?', const='/tmp/art-preview', default=None,
                        metavar='DIR', help='also write magnified PNG previews into DIR')
    args = parser.parse_args()
    os.makedirs(BITMAPS, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)

    sheet = sprites.build()
    write_vga_bmp('sprites.bmp', sheet, SPRITE16)
    face_strip = faces.build()
    write_256_bmp('faces.bmp', face_strip, faces.FIXED_COLOURS)
    digit_strip = digits.build()
    write_256_bmp('digits.bmp', digit_strip, digits.FIXED_COLOURS)
    key = enter_key()
    write_vga_bmp('enter-key.bmp', key)
    icons = icon_images()
    write_icons(icons)
    write_app_icons()

    problems = check_art.check_all(ROOT)
    for line in problems:
        print('problem:', line)
    if args.preview:
        preview.write_all(args.preview, ROOT, icons)
        print('previews in', args.preview)
    if problems:
        sys.exit(1)
    print('art written and checked')


if __name__ == '__main__':
    main()

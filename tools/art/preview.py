"""Magnified PNG previews of the written artwork, for looking at it (never committed).

The sprite preview composes every pose the way the game does, shadow included, over a few
backgrounds, and shows only the 85 rows the game shows.
"""

import os

from artlib import files
from artlib.image import Image
from check_art import rgb_rows

BACKGROUNDS = [(128, 128, 0), (255, 128, 128), (255, 255, 255), (0, 128, 0), (192, 192, 192)]


def load(root, name):
    _, _, rows = rgb_rows(os.path.join(root, 'assets', 'bitmaps', name))
    img = Image(len(rows[0]), len(rows))
    img.rows = rows
    return img


def compose(sheet, background, r, p):
    """CharaCompose on a flat or checked background: shadow, then (bg OR mask) AND figure."""
    def bg(x, y):
        if background == 'check':
            return (0, 128, 0) if (x // 6 + y // 6) % 2 else (128, 128, 0)
        return background
    out = Image(48, 85)
    for y in range(85):
        for x in range(48):
            c = bg(x, y)
            if 66 <= y < 82:
                halved = tuple(v >> 1 for v in c)
                s = sheet.rows[y][300 + x]
                strip = tuple(halved[k] | s[k] for k in range(3))
                c = tuple(c[k] & strip[k] for k in range(3))
            m = sheet.rows[100 * r + y][100 * p + 50 + x]
            f = sheet.rows[100 * r + y][100 * p + x]
            out.rows[y][x] = tuple((c[k] | m[k]) & f[k] for k in range(3))
    return out


def write_all(out_dir, root, icons):
    os.makedirs(out_dir, exist_ok=True)
    sheet = load(root, 'sprites.bmp')
    files.write_png(os.path.join(out_dir, 'sprites-x4.png'), sheet.scaled(4))
    backgrounds = BACKGROUNDS + ['check']
    grid = Image(12 * 52, len(backgrounds) * 89, (60, 60, 60))
    for b, background in enumerate(backgrounds):
        for r in range(4):
            for p in range(3):
                grid.paste(compose(sheet, background, r, p), (r * 3 + p) * 52, b * 89)
    files.write_png(os.path.join(out_dir, 'sprites-composed-x3.png'), grid.scaled(3))
    walk = Image(4 * 52, 89, (60, 60, 60))
    for r in range(4):
        walk.paste(compose(sheet, 'check', r, 2), r * 52, 0)
    files.write_png(os.path.join(out_dir, 'sprites-standing-x6.png'), walk.scaled(6))

    strip = load(root, 'faces.bmp')
    panels = Image(4 * 99, 2 * 154, (60, 60, 60))
    for k in range(8):
        panels.paste(strip.crop(0, 150 * k, 95, 150), (k % 4) * 99, (k // 4) * 154)
    files.write_png(os.path.join(out_dir, 'faces-x3.png'), panels.scaled(3))
    files.write_png(os.path.join(out_dir, 'faces-1x.png'), panels)
    files.write_png(os.path.join(out_dir, 'frog-x6.png'), strip.crop(0, 1195, 95, 45).scaled(6))

    digit_strip = load(root, 'digits.bmp')
    files.write_png(os.path.join(out_dir, 'digits-x4.png'), digit_strip.scaled(4))
    panel = Image(95 * 5 + 16, 80, (255, 255, 255))
    for k, (a, b) in enumerate(((1, 1), (2, 3), (4, 5), (6, 7), (8, 9))):
        x0 = k * 99
        panel.paste(digit_strip.crop(26 * a, 0, 26, 26), x0 + 11, 45 - 20)
        panel.paste(digit_strip.crop(26 * b, 0, 26, 26), x0 + 49, 45 - 20)
        for x in range(x0 + 40, x0 + 46):
            panel.set(x, 57 - 20, (0, 0, 0))
    files.write_png(os.path.join(out_dir, 'digits-panel-x3.png'), panel.scaled(3))

    key = load(root, 'enter-key.bmp')
    files.write_png(os.path.join(out_dir, 'enter-key-x8.png'), key.scaled(8))

    row = Image(4 * 36 + 2 * 20 + 8, 36, (200, 200, 200))
    x = 2
    for name, size, colours in (('app', 32, 256), ('app', 32, 16), ('doc', 32, 16),
                                ('app', 16, 16), ('doc', 16, 16)):
        img = icons[name, size, colours]
        shown = Image(size, size, (200, 200, 200))
        shown.paste(img, 0, 0)
        row.paste(shown, x, 2)
        x += size + 4
    files.write_png(os.path.join(out_dir, 'icons-x6.png'), row.scaled(6))

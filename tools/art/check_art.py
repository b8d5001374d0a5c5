#!/usr/bin/python3
"""Reads the written artwork back and checks sizes, depths, headers and the sprite conventions.

    /usr/bin/python3 tools/art/check_art.py

prints what it checked and exits non-zero on any problem.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib.files import read_bmp      # noqa: E402
from artlib.palettes import SPRITE16, VGA16      # noqa: E402

WHITE, BLACK = (255, 255, 255), (0, 0, 0)

EXPECTED = {
    'sprites.bmp': (350, 400, 4),
    'faces.bmp': (95, 1240, 8),
    'digits.bmp': (287, 26, 8),
    'enter-key.bmp': (60, 30, 4),
}


def rgb_rows(path):
    fields, palette, rows = read_bmp(path)
    return fields, palette, [[palette[i] for i in row] for row in rows]


def check_header(name, fields, palette, problems):
    width, height, bits = EXPECTED[name]
    colours = 1 << bits
    want = {
        'magic': b'BM', 'width': width, 'height': height, 'bits': bits, 'planes': 1,
        'compression': 0, 'header_size': 40, 'colours_used': colours, 'reserved': (0, 0),
        'offset': 14 + 40 + 4 * colours, 'image_size': fields['stride'] * height,
        'file_size': fields['actual_size'],
    }
    for key, value in want.items():
        if fields[key] != value:
            problems.append('%s: %s is %r, expected %r' % (name, key, fields[key], value))
    if fields['stride'] % 4:
        problems.append('%s: rows are not padded to 4 bytes' % name)
    if fields['offset'] + fields['image_size'] != fields['actual_size']:
        problems.append('%s: file length does not match header' % name)
    want_palette = SPRITE16 if name == 'sprites.bmp' else VGA16
    if bits == 4 and palette != want_palette:
        problems.append('%s: palette is not its 16-colour palette' % name)
    if len(palette) != colours:
        problems.append('%s: palette has %d entries' % (name, len(palette)))


def white_outside(name, rows, keep, problems):
    """Every pixel outside the rectangles in keep must be white."""
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != WHITE and not any(kx <= x < kx + w and ky <= y < ky + h
                                      for kx, ky, w, h in keep):
                problems.append('%s: pixel %d,%d should be white, is %r' % (name, x, y, c))
                return


def check_sprites(rows, problems):
    name = 'sprites.bmp'
    keep = [(100 * p + 50 * k, 100 * r, 48, 100) for r in range(4) for p in range(3)
            for k in range(2)] + [(300, 66, 48, 16)]
    white_outside(name, rows, keep, problems)
    for r in range(4):
        for p in range(3):
            fx, fy = 100 * p, 100 * r
            opaque_rows = []
            for y in range(100):
                for x in range(48):
                    f, m = rows[fy + y][fx + x], rows[fy + y][fx + 50 + x]
                    if m == BLACK and f != WHITE:
                        problems.append('%s: figure %d,%d not white under a black mask'
                                        % (name, fx + x, fy + y))
                    if m != BLACK and any(m[k] | f[k] != m[k] for k in range(3)):
                        problems.append('%s: mask %d,%d lacks bits of the figure'
                                        % (name, fx + 50 + x, fy + y))
                    if m != BLACK:
                        opaque_rows.append(y)
            if not opaque_rows:
                problems.append('%s: cell %d,%d is empty' % (name, fx, fy))
                continue
            top, bottom = min(opaque_rows), max(opaque_rows)
            if bottom > 80 or not 68 <= bottom <= 75:
                problems.append('%s: cell %d,%d has its feet on row %d' % (name, fx, fy, bottom))
            if top > 10:
                problems.append('%s: cell %d,%d starts low, on row %d' % (name, fx, fy, top))
    # Left row is the right row mirrored.
    for p in range(3):
        for y in range(100):
            right = rows[100 + y][100 * p:100 * p + 48]
            left = rows[300 + y][100 * p:100 * p + 48]
            if right[::-1] != left:
                problems.append('%s: left pose %d is not the right one mirrored' % (name, p))
                break
    shadow = [row[300:348] for row in rows[66:82]]
    colours = {c for row in shadow for c in row}
    if BLACK not in colours or WHITE not in colours or len(colours - {BLACK, WHITE}) != 1:
        problems.append('%s: shadow mask should be black, one dark outline colour and white'
                        % name)
    else:
        rim = (colours - {BLACK, WHITE}).pop()
        if sum(rim) > 3 * 128:
            problems.append('%s: shadow outline %r is not dark' % (name, rim))
        for y in range(16):
            for x in range(48):
                if shadow[y][x] == BLACK:
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        if 0 <= x + dx < 48 and 0 <= y + dy < 16 and \
                                shadow[y + dy][x + dx] == WHITE:
                            problems.append('%s: shadow black touches white at %d,%d'
                                            % (name, 300 + x, 66 + y))


def check_faces(rows, problems):
    white_outside('faces.bmp', rows, [(0, 0, 95, 1200), (0, 1200, 42, 37)], problems)


def check_digits(rows, problems):
    name = 'digits.bmp'
    white_outside(name, rows, [(0, 0, 286, 26)], problems)
    for y in range(26):
        if rows[y][260:286] != rows[y][0:26]:
            problems.append('%s: picture 10 differs from picture 0' % name)
            break
    for d in range(10):
        inked = sum(1 for y in range(26) for x in range(26) if rows[y][26 * d + x] != WHITE)
        if inked < 60:
            problems.append('%s: picture %d is almost empty' % (name, d))


def check_enter_key(rows, problems):
    white_outside('enter-key.bmp', rows, [(0, 0, 27, 27)], problems)
    blue = sum(1 for row in rows[:27] for c in row[:27] if c == VGA16[12])
    if blue < 200:
        problems.append('enter-key.bmp: the key is not blue')


def check_ico(path, want, problems):
    name = os.path.basename(path)
    with open(path, 'rb') as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from('<HHH', data, 0)
    if (reserved, kind, count) != (0, 1, len(want)):
        problems.append('%s: header %r' % (name, (reserved, kind, count)))
        return
    for i, (size, bits) in enumerate(want):
        w, h, colours, res, planes, bitcount, length, offset = struct.unpack_from(
            '<BBBBHHII', data, 6 + 16 * i)
        if (w, h, bitcount, planes, res) != (size, size, bits, 1, 0):
            problems.append('%s: entry %d is %dx%d at %d bits' % (name, i, w, h, bitcount))
        if colours != (16 if bits == 4 else 0):
            problems.append('%s: entry %d colour count %d' % (name, i, colours))
        if offset + length > len(data):
            problems.append('%s: entry %d runs past the end' % (name, i))
            continue
        hsize, bw, bh, bplanes, bbits, comp, isize = struct.unpack_from('<IiiHHII', data, offset)
        xor = ((size * bits + 31) // 32) * 4 * size
        mask = ((size + 31) // 32) * 4 * size
        if (hsize, bw, bh, bplanes, bbits, comp) != (40, size, 2 * size, 1, bits, 0):
            problems.append('%s: entry %d bitmap header is wrong' % (name, i))
        if length != 40 + 4 * (1 << bits) + xor + mask:
            problems.append('%s: entry %d is %d bytes, expected %d'
                            % (name, i, length, 40 + 4 * (1 << bits) + xor + mask))
        and_mask = data[offset + length - mask:offset + length]
        if all(b == 0 for b in and_mask) or all(b == 0xFF for b in and_mask):
            problems.append('%s: entry %d has no transparent border or no picture' % (name, i))


def check_png(path, size, problems):
    name = os.path.basename(path)
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        problems.append('%s: not a PNG file' % name)
        return
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack_from('>I4s', data, pos)
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack_from('>I', data, pos + 8 + length)
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            problems.append('%s: bad checksum in %s' % (name, kind))
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack_from('>IIBB', body)
            if (w, h, depth, ctype) != (size, size, 8, 6):
                problems.append('%s: IHDR %r' % (name, (w, h, depth, ctype)))
        if kind == b'IDAT':
            idat += body
        pos += 12 + length
    if len(zlib.decompress(idat)) != size * (4 * size + 1):
        problems.append('%s: pixel data has the wrong length' % name)


def check_all(root, report=None):
    problems = []
    bitmaps = os.path.join(root, 'assets', 'bitmaps')
    checks = {'sprites.bmp': check_sprites, 'faces.bmp': check_faces,
              'digits.bmp': check_digits, 'enter-key.bmp': check_enter_key}
    for name, check in checks.items():
        fields, palette, rows = rgb_rows(os.path.join(bitmaps, name))
        check_header(name, fields, palette, problems)
        check(rows, problems)
        if report:
            report('%s: %d x %d, %d bits, %d palette entries, %d bytes'
                   % (name, fields['width'], fields['height'], fields['bits'], len(palette),
                      fields['actual_size']))
    icons = os.path.join(root, 'assets', 'icons')
    check_ico(os.path.join(icons, 'app.ico'), [(32, 8), (16, 4), (32, 4)], problems)
    check_ico(os.path.join(icons, 'doc.ico'), [(32, 4), (16, 4)], problems)
    check_png(os.path.join(icons, 'doc-32.png'), 32, problems)
    for size in (16, 24, 32, 48, 64, 128, 256):
        check_png(os.path.join(icons, 'app-%d.png' % size), size, problems)
    if report:
        report('app.ico: 32x32 8 bits, 16x16 4 bits, 32x32 4 bits; doc.ico: 32x32 and 16x16 '
               '4 bits; doc-32.png 32x32 RGBA; app-16.png ... app-256.png RGBA')
    return problems


def main():
    root = os.path.normpath(os.path.join(HERE, '..', '..'))
    problems = check_all(root, report=print)
    for line in problems:
        print('problem:', line)
    print('%d problems' % len(problems))
    sys.exit(1 if problems else 0)


if __name__ == '__main__':
    main()

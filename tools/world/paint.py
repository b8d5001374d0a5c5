"""Pixel canvas, terrain palette and file writers (BMP, PNG) for the sample world's maps."""

import contextlib
import random
import struct
import zlib

# The game's terrain table: colour -> (answer letter or '', level that opens it; None = never).
TERRAIN = {
    (255, 0, 0): ('R', None), (255, 255, 0): ('Y', None), (0, 0, 255): ('B', None),
    (128, 128, 0): ('', 0), (132, 130, 0): ('', 0), (132, 132, 0): ('', 0), (132, 134, 0): ('', 0),
    (255, 128, 128): ('', 0), (255, 130, 132): ('', 0), (255, 132, 132): ('', 0),
    (255, 134, 132): ('', 0), (255, 255, 128): ('', 0), (255, 255, 132): ('', 0),
    (0, 255, 0): ('', 1), (0, 255, 255): ('', 1), (128, 255, 255): ('', 1), (132, 255, 255): ('', 1),
    (255, 0, 255): ('', 2), (0, 0, 0): ('', 3), (255, 255, 255): ('', 3),
}

NAMES = {
    (255, 0, 0): 'red', (255, 255, 0): 'yellow', (0, 0, 255): 'blue',
    (128, 128, 0): 'olive', (132, 130, 0): 'olive~', (132, 132, 0): 'olive~', (132, 134, 0): 'olive~',
    (255, 128, 128): 'pink', (255, 130, 132): 'pink~', (255, 132, 132): 'pink~',
    (255, 134, 132): 'pink~', (255, 255, 128): 'lightyellow', (255, 255, 132): 'lightyellow~',
    (0, 255, 0): 'green', (0, 255, 255): 'cyan', (128, 255, 255): 'lightcyan',
    (132, 255, 255): 'lightcyan~', (255, 0, 255): 'magenta', (0, 0, 0): 'black',
    (255, 255, 255): 'white',
}


def wall(r, g, b):
    """A decoration colour: anything outside the terrain table is a wall."""
    c = (r, g, b)
    assert c not in TERRAIN, f'wall colour {c} is a terrain colour'
    return c


# Ground colours, named as the map author thinks of them.
RED, YELLOW, BLUE = (255, 0, 0), (255, 255, 0), (0, 0, 255)
OLIVE = [(128, 128, 0), (132, 130, 0), (132, 132, 0), (132, 134, 0)]
PINK = [(255, 128, 128), (255, 130, 132), (255, 132, 132), (255, 134, 132)]
SAND = [(255, 255, 128), (255, 255, 132)]
GREEN, CYAN = (0, 255, 0), (0, 255, 255)
LIGHTCYAN = [(128, 255, 255), (132, 255, 255)]
MAGENTA, BLACK, WHITE = (255, 0, 255), (0, 0, 0), (255, 255, 255)


def shade(c, d):
    """A wall colour d steps lighter (d > 0) or darker; nudged off the terrain table if needed."""
    r, g, b = (max(0, min(255, v + d)) for v in c)
    while (r, g, b) in TERRAIN:
        r, g, b = max(0, r - 3), max(0, g - 3), max(0, b - 3)
    return (r, g, b)


class Canvas:
    """An RGB picture. In 'ground' mode painting marks pixels as terrain; in 'deco' mode painting
    leaves marked pixels alone, so trees and houses never eat into a path; 'force' paints walls
    over anything."""

    def __init__(self, w, h, colour, seed):
        self.w, self.h = w, h
        self.px = bytearray(bytes(colour) * (w * h))
        self.mask = bytearray(w * h)
        self.mode = 'deco'
        self.rng = random.Random(seed)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            return tuple(self.px[i:i + 3])
        return None

    @contextlib.contextmanager
    def ground(self):
        """Paints inside the block are terrain: later decorations cannot cover them."""
        old, self.mode = self.mode, 'ground'
        try:
            yield
        finally:
            self.mode = old

    @contextlib.contextmanager
    def force(self):
        """Paints inside the block cover anything and are walls (a lily pad on a pond)."""
        old, self.mode = self.mode, 'force'
        try:
            yield
        finally:
            self.mode = old

    def put(self, x, y, c):
        self.span(x, x + 1, y, c)

    def span(self, x0, x1, y, c):
        """Pixels x0 <= x < x1 of row y."""
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        if x0 >= x1 or not 0 <= y < self.h:
            return
        base = y * self.w
        if self.mode == 'ground':
            self.px[(base + x0) * 3:(base + x1) * 3] = bytes(c) * (x1 - x0)
            self.mask[base + x0:base + x1] = b'\1' * (x1 - x0)
            return
        if self.mode == 'force':
            self.px[(base + x0) * 3:(base + x1) * 3] = bytes(c) * (x1 - x0)
            self.mask[base + x0:base + x1] = bytes(x1 - x0)
            return
        if self.mask.find(1, base + x0, base + x1) < 0:
            self.px[(base + x0) * 3:(base + x1) * 3] = bytes(c) * (x1 - x0)
            return
        cb = bytes(c)
        for x in range(x0, x1):
            if not self.mask[base + x]:
                self.px[(base + x) * 3:(base + x) * 3 + 3] = cb

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1)):
            self.span(x0, x1, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            t = 1 - ((y - cy) / ry) ** 2
            if t >= 0:
                dx = rx * t ** 0.5
                self.span(int(round(cx - dx)), int(round(cx + dx)) + 1, y, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                self.span(int(round(a)), int(round(b)), y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            self.rect(int(x - width / 2), int(y - width / 2),
                      int(x - width / 2) + width, int(y - width / 2) + width, c)

    def speckle(self, x0, y0, x1, y1, base, variants, density, size=1):
        """Recolour some pixels that are exactly `base` inside the box, in size x size clumps."""
        n = int((x1 - x0) * (y1 - y0) * density / (size * size))
        for _ in range(n):
            x, y = self.rng.randrange(x0, x1), self.rng.randrange(y0, y1)
            c = self.rng.choice(variants)
            for dy in range(size):
                for dx in range(size):
                    if self.get(x + dx, y + dy) == base:
                        self.put(x + dx, y + dy, c)

    def replace(self, x0, y0, x1, y1, old, new):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if self.get(x, y) == old:
                    self.put(x, y, new)

    def colours(self):
        seen = {}
        for i in range(0, len(self.px), 3):
            c = (self.px[i], self.px[i + 1], self.px[i + 2])
            seen[c] = seen.get(c, 0) + 1
        return seen


def write_bmp(path, cv):
    """24-bit bottom-up BMP, rows padded to 4 bytes, BGR byte order."""
    row = cv.w * 3
    pad = (4 - row % 4) % 4
    data = bytearray()
    for y in range(cv.h - 1, -1, -1):
        src = cv.px[y * row:(y + 1) * row]
        for i in range(0, row, 3):
            data += bytes((src[i + 2], src[i + 1], src[i]))
        data += b'\0' * pad
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(head + info + data)


def read_bmp(path):
    """Reads back a 24-bit uncompressed BMP as a Canvas (either row order)."""
    with open(path, 'rb') as f:
        b = f.read()
    magic, _, _, _, off = struct.unpack_from('<2sIHHI', b, 0)
    _, w, h, _, bpp, comp = struct.unpack_from('<IiiHHI', b, 14)
    if magic != b'BM' or bpp != 24 or comp != 0:
        raise ValueError(f'{path}: not a 24-bit uncompressed BMP')
    cv = Canvas(w, abs(h), (0, 0, 0), 0)
    row = (w * 3 + 3) // 4 * 4
    for y in range(abs(h)):
        src = off + (abs(h) - 1 - y if h > 0 else y) * row
        for x in range(w):
            bl, g, r = b[src + 3 * x:src + 3 * x + 3]
            i = (y * w + x) * 3
            cv.px[i:i + 3] = bytes((r, g, bl))
    return cv


def write_png(path, cv, scale=1):
    raw = bytearray()
    for y in range(cv.h * scale):
        raw.append(0)
        src = cv.px[(y // scale) * cv.w * 3:(y // scale + 1) * cv.w * 3]
        if scale == 1:
            raw += src
        else:
            for i in range(0, len(src), 3):
                raw += src[i:i + 3] * scale

    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data))

    ihdr = struct.pack('>IIBBBBB', cv.w * scale, cv.h * scale, 8, 2, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr)
                + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))

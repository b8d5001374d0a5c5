"""An RGB image in memory: rows of (r, g, b) tuples, None for a transparent pixel."""


class Image:
    def __init__(self, width, height, fill=(255, 255, 255)):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.rows[y][x]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def paste(self, other, x0, y0, transparent_skip=True):
        """Copies other onto this image at (x0, y0); None pixels of other are skipped."""
        for y in range(other.height):
            for x in range(other.width):
                c = other.rows[y][x]
                if c is None and transparent_skip:
                    continue
                self.set(x0 + x, y0 + y, c)

    def crop(self, x0, y0, w, h):
        out = Image(w, h)
        for y in range(h):
            out.rows[y] = list(self.rows[y0 + y][x0:x0 + w])
        return out

    def mirrored(self):
        out = Image(self.width, self.height)
        out.rows = [list(reversed(r)) for r in self.rows]
        return out

    def colours(self):
        return {c for row in self.rows for c in row}

    def scaled(self, factor):
        out = Image(self.width * factor, self.height * factor)
        out.rows = []
        for row in self.rows:
            wide = [c for c in row for _ in range(factor)]
            for _ in range(factor):
                out.rows.append(list(wide))
        return out

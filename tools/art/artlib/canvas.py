"""A drawing surface for the close-up pictures: filled shapes and round-capped strokes.

Shapes are filled on a grid `scale` times finer than the picture and averaged down, which gives
smooth edges. Coordinates are in picture pixels (floats); (0, 0) is the top-left corner of the
top-left pixel. Colours are (r, g, b) tuples; a canvas may start clear (None), and pixels that
stay mostly clear come out clear.
"""

import math

from .image import Image

CLEAR = -1


def _pack(c):
    return CLEAR if c is None else (c[0] << 16) | (c[1] << 8) | c[2]


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255), scale=4):
        self.width, self.height, self.s = width, height, scale
        self.sw, self.sh = width * scale, height * scale
        bg = _pack(background)
        self.rows = [[bg] * self.sw for _ in range(self.sh)]

    # -- spans -------------------------------------------------------------------------------

    def _span(self, j, xa, xb, colour):
        """Fills fine row j between picture x positions xa and xb (sample centres inside)."""
        if j < 0 or j >= self.sh:
            return
        s = self.s
        a = max(0, math.ceil(xa * s - 0.5))
        b = min(self.sw, math.floor(xb * s - 0.5) + 1)
        if b > a:
            self.rows[j][a:b] = [colour] * (b - a)

    def _rows_between(self, y0, y1):
        s = self.s
        j0 = max(0, math.ceil(y0 * s - 0.5))
        j1 = min(self.sh - 1, math.floor(y1 * s - 0.5))
        for j in range(j0, j1 + 1):
            yield j, (j + 0.5) / s

    # -- shapes ------------------------------------------------------------------------------

    def rect(self, x0, y0, x1, y1, colour):
        c = _pack(colour)
        for j, _ in self._rows_between(y0, y1):
            self._span(j, x0, x1, c)

    def ellipse(self, cx, cy, rx, ry, colour, angle=0.0):
        """A filled ellipse; angle (degrees) turns its x axis clockwise on screen."""
        c = _pack(colour)
        t = math.radians(angle)
        co, si = math.cos(t), math.sin(t)
        ia, ib = 1.0 / (rx * rx), 1.0 / (ry * ry)
        A = co * co * ia + si * si * ib
        ext = math.sqrt((rx * si) ** 2 + (ry * co) ** 2)  # half height of the bounding box
        for j, y in self._rows_between(cy - ext, cy + ext):
            dy = y - cy
            B = 2 * dy * co * si * (ia - ib)
            C = dy * dy * (si * si * ia + co * co * ib) - 1
            disc = B * B - 4 * A * C
            if disc < 0:
                continue
            r = math.sqrt(disc)
            self._span(j, cx + (-B - r) / (2 * A), cx + (-B + r) / (2 * A), c)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        """A filled polygon (even-odd rule)."""
        c = _pack(colour)
        ys = [p[1] for p in points]
        n = len(points)
        for j, y in self._rows_between(min(ys), max(ys)):
            xs = []
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= y < yb) or (yb <= y < ya):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                self._span(j, xs[k], xs[k + 1], c)

    def line(self, points, width, colour, closed=False):
        """A stroke through points with round ends and joins."""
        pts = list(points) + ([points[0]] if closed else [])
        r = width / 2.0
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            dx, dy = xb - xa, yb - ya
            length = math.hypot(dx, dy)
            if length > 0:
                nx, ny = -dy / length * r, dx / length * r
                self.polygon([(xa + nx, ya + ny), (xb + nx, yb + ny),
                              (xb - nx, yb - ny), (xa - nx, ya - ny)], colour)
        for x, y in pts:
            self.circle(x, y, r, colour)

    def shape(self, points, fill, outline=None, width=1.0):
        """A filled polygon with an outline stroke along its edge."""
        if fill is not None:
            self.polygon(points, fill)
        if outline is not None:
            self.line(points, width, outline, closed=True)

    def oval(self, cx, cy, rx, ry, fill, outline=None, width=1.0, angle=0.0):
        """A filled ellipse with an outline of the given width lying outside it by half."""
        if outline is not None:
            self.ellipse(cx, cy, rx + width / 2, ry + width / 2, outline, angle)
        self.ellipse(cx, cy, max(0.01, rx - width / 2), max(0.01, ry - width / 2), fill, angle)

    # -- helpers for curves ------------------------------------------------------------------

    @staticmethod
    def arc_points(cx, cy, rx, ry, a0, a1, steps=24):
        """Points of an elliptic arc; angles in degrees, 0 to the right, 90 downwards."""
        out = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        return out

    def arc(self, cx, cy, rx, ry, a0, a1, width, colour):
        self.line(self.arc_points(cx, cy, rx, ry, a0, a1), width, colour)

    @staticmethod
    def bezier_points(*ctrl, steps=20):
        out = []
        for i in range(steps + 1):
            t = i / steps
            pts = list(ctrl)
            while len(pts) > 1:
                pts = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                       for a, b in zip(pts, pts[1:])]
            out.append(pts[0])
        return out

    def curve(self, ctrl, width, colour):
        self.line(self.bezier_points(*ctrl), width, colour)

    def vertical_gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for j, y in self._rows_between(y0, y1):
            t = (y - y0) / max(1e-9, (y1 - y0))
            c = tuple(round(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
            self._span(j, 0, self.width, _pack(c))

    # -- result ------------------------------------------------------------------------------

    def cell(self, x, y):
        """The average colour of the fine samples of picture pixel (x, y) that are not clear, and
        how many of its samples are not clear: ((r, g, b), n), with None for the colour when n is 0."""
        s = self.s
        r = g = b = n = 0
        for row in self.rows[y * s:(y + 1) * s]:
            for v in row[x * s:(x + 1) * s]:
                if v != CLEAR:
                    r += v >> 16
                    g += (v >> 8) & 255
                    b += v & 255
                    n += 1
        if n == 0:
            return None, 0
        return (round(r / n), round(g / n), round(b / n)), n

    def image(self, gradient_steps=None):
        """Averages the fine grid down to picture pixels; mostly clear pixels stay clear."""
        out = Image(self.width, self.height, None)
        half = self.s * self.s / 2.0
        for y in range(self.height):
            for x in range(self.width):
                colour, n = self.cell(x, y)
                if n >= half:
                    out.rows[y][x] = colour
        return out

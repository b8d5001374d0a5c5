"""The application icon at every size a desktop asks for, all of the girl of the portraits.

The large sizes (48 to 256) are drawn by the portrait code of faces.py itself, on a canvas that
maps the portrait's coordinates onto the icon: the same hair, bows, eyes and dress, drawn at the
icon's own resolution with outlines never thinner than a pixel, and soft edges kept as opacity.
The small sizes (16, 24, 32) are pixel maps drawn by hand in icons/app.txt, in the portraits'
colours (icons/legend-256.txt), because at those sizes every pixel has to be placed.
"""

import os

import faces
from artlib import pixmap
from artlib.canvas import Canvas

HERE = os.path.dirname(os.path.abspath(__file__))
PIXEL_SIZES = (16, 24, 32)
DRAWN_SIZES = (48, 64, 128, 256)
SIZES = PIXEL_SIZES + DRAWN_SIZES

# The square of the portrait that the icon shows: the head with both bows and the collar.
VIEW_X, VIEW_Y, VIEW = -4.0, 24.0, 103.0


class IconCanvas(Canvas):
    """A canvas in the portrait's coordinates that draws onto a size x size icon."""

    def __init__(self, size, min_stroke=1.0):
        super().__init__(size, size, None, scale=4)
        self.k = size / VIEW
        self.min_stroke = min_stroke

    def _p(self, x, y):
        return (x - VIEW_X) * self.k, (y - VIEW_Y) * self.k

    def rect(self, x0, y0, x1, y1, colour):
        a, b = self._p(x0, y0)
        c, d = self._p(x1, y1)
        super().rect(a, b, c, d, colour)

    def ellipse(self, cx, cy, rx, ry, colour, angle=0.0):
        x, y = self._p(cx, cy)
        super().ellipse(x, y, rx * self.k, ry * self.k, colour, angle)

    def polygon(self, points, colour):
        super().polygon([self._p(x, y) for x, y in points], colour)

    def line(self, points, width, colour, closed=False):
        # Strokes are thickened to a pixel at least: thinner ones would only smear. The stroke is
        # built of polygons and circles, which map themselves onto the icon.
        super().line(points, max(width * self.k, self.min_stroke) / self.k, colour, closed)

    def rgba(self):
        """Rows of (r, g, b, a): the colour of what covers a pixel, its coverage as opacity."""
        samples = self.s * self.s
        out = []
        for y in range(self.height):
            line = []
            for x in range(self.width):
                colour, n = self.cell(x, y)
                line.append(None if n == 0 else colour + (round(255 * n / samples),))
            out.append(line)
        return out


def drawn(size):
    """The girl smiling with open eyes, as in the portraits, drawn at size x size."""
    c = IconCanvas(size)
    faces.girl(c, faces.eyes_open, faces.mouth_smile_open)
    return c.rgba()


def pixel_maps():
    """The hand-drawn small icons as rows of colours (None clear), by size."""
    legend, _ = pixmap.read(os.path.join(HERE, 'icons', 'legend-256.txt'))
    _, maps = pixmap.read(os.path.join(HERE, 'icons', 'app.txt'), legend)
    out = {}
    for size in PIXEL_SIZES:
        rows = maps['app-%d' % size]
        assert len(rows) == size, 'app-%d has %d rows' % (size, len(rows))
        out[size] = pixmap.to_image(rows, legend, size).rows
    return out


def build():
    """Every size of the application icon as rows of colours or (r, g, b, a), by size."""
    icons = pixel_maps()
    for size in DRAWN_SIZES:
        icons[size] = drawn(size)
    return icons

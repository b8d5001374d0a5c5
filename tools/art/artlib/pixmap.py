"""Text pixel maps: one character a pixel, with a legend that names each character's colour.

File format (lines starting with '#' are comments):

    legend
    .  clear
    k  black
    s  255 224 200

    map NAME
    ..kk..
    .kssk.

A legend entry is a character, then a colour: "clear", a name of the 16-colour palette
("black", "maroon", ..., "white") or three numbers red green blue. A map runs until the next
blank line; its rows may be of different lengths and are padded on the right with clear pixels.
A file may hold several maps and may rely on a legend read from another file.

An entry may also be a tile, an ordered dither for a colour the palette lacks: "tile" and then
its rows, written in characters the legend gave plain colours before,

    m  maroon
    o  olive
    h  tile mo om     # a checker of maroon and olive, which reads as brown

A tile repeats over the picture it is finally placed in: `resolve` turns every tile pixel into
the tile's colour at that place, so that neighbouring maps drawn into one picture share one
pattern.
"""

from .image import Image
from .palettes import VGA_NAMES


class Tile:
    """A small pattern of plain colours that repeats over a picture."""

    def __init__(self, rows):
        if not rows or any(len(r) != len(rows[0]) for r in rows):
            raise ValueError('tile rows must all be of the same length')
        self.rows = rows

    def at(self, x, y):
        row = self.rows[y % len(self.rows)]
        return row[x % len(row)]

    def __repr__(self):
        return 'Tile(%r)' % (self.rows,)


def parse_tile(words, legend):
    rows = []
    for word in words:
        row = []
        for ch in word:
            colour = legend.get(ch)
            if ch not in legend or colour is None or isinstance(colour, Tile):
                raise ValueError('tile pixel %r is not a plain colour of the legend' % ch)
            row.append(colour)
        rows.append(row)
    return Tile(rows)


def parse_colour(words):
    if words[0] == 'clear':
        return None
    if words[0] in VGA_NAMES:
        return VGA_NAMES[words[0]]
    if len(words) >= 3 and all(w.isdigit() for w in words[:3]):
        return tuple(int(w) for w in words[:3])
    raise ValueError('unknown colour %r' % ' '.join(words))


def read(path, legend=None):
    """Returns (legend, maps): legend maps characters to colours, maps maps names to row lists."""
    legend = dict(legend or {})
    maps = {}
    section, name = None, None
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n').rstrip()
            if line.startswith('#'):
                continue
            if not line:
                section = None
                continue
            if section is None:
                words = line.split()
                if words[0] == 'legend':
                    section = 'legend'
                elif words[0] == 'map' and len(words) == 2:
                    section, name = 'map', words[1]
                    if name in maps:
                        raise ValueError('%s:%d: map %s given twice' % (path, number, name))
                    maps[name] = []
                else:
                    raise ValueError('%s:%d: expected "legend" or "map NAME"' % (path, number))
            elif section == 'legend':
                char, rest = line[0], line[1:].split('#')[0].split()
                try:
                    if rest and rest[0] == 'tile':
                        legend[char] = parse_tile(rest[1:], legend)
                    else:
                        legend[char] = parse_colour(rest)
                except ValueError as e:
                    raise ValueError('%s:%d: %s' % (path, number, e))
            else:
                maps[name].append(line)
    return legend, maps


def to_image(rows, legend, width=None):
    width = width or max(len(r) for r in rows)
    img = Image(width, len(rows), None)
    for y, row in enumerate(rows):
        if len(row) > width:
            raise ValueError('row %d is %d wide, more than %d' % (y, len(row), width))
        for x, ch in enumerate(row):
            if ch not in legend:
                raise ValueError('row %d column %d: %r is not in the legend' % (y, x, ch))
            img.rows[y][x] = legend[ch]
    return img


def resolve(image):
    """Turns the tile pixels of image into the tiles' colours at their places, in place."""
    for y, row in enumerate(image.rows):
        for x, c in enumerate(row):
            if isinstance(c, Tile):
                row[x] = c.at(x, y)
    return image

"""Palettes: the standard 16-colour VGA set and a builder for 256-entry palettes."""

# Index order of the standard 16-colour palette (the one Windows uses for 4-bit bitmaps).
VGA16 = [
    (0, 0, 0),        # black
    (128, 0, 0),      # maroon
    (0, 128, 0),      # green
    (128, 128, 0),    # olive
    (0, 0, 128),      # navy
    (128, 0, 128),    # purple
    (0, 128, 128),    # teal
    (192, 192, 192),  # silver
    (128, 128, 128),  # grey
    (255, 0, 0),      # red
    (0, 255, 0),      # lime
    (255, 255, 0),    # yellow
    (0, 0, 255),      # blue
    (255, 0, 255),    # fuchsia
    (0, 255, 255),    # aqua
    (255, 255, 255),  # white
]

# The sprite sheet's own 16 colours: the standard set with the four colours her pixel maps never use
# (green, purple, teal, lime) given to the portraits' skin and hair, so that the walking girl and
# the girl of the portraits are one girl, in flat colours. Black, white and grey keep their places,
# so the masks and the shadow are the same bytes as before. Nothing reads the sheet's palette: the
# game composes her from the colours alone.
SKIN, SKIN_SHADE = (255, 230, 210), (245, 200, 180)
HAIR, HAIR_SHINE = (150, 72, 42), (205, 125, 85)
SPRITE16 = list(VGA16)
SPRITE16[2], SPRITE16[5], SPRITE16[6], SPRITE16[10] = SKIN, SKIN_SHADE, HAIR, HAIR_SHINE

VGA_NAMES = {
    'black': VGA16[0], 'maroon': VGA16[1], 'green': VGA16[2], 'olive': VGA16[3],
    'navy': VGA16[4], 'purple': VGA16[5], 'teal': VGA16[6], 'silver': VGA16[7],
    'grey': VGA16[8], 'red': VGA16[9], 'lime': VGA16[10], 'yellow': VGA16[11],
    'blue': VGA16[12], 'fuchsia': VGA16[13], 'aqua': VGA16[14], 'white': VGA16[15],
    # The sprite sheet's own colours.
    'skin': SKIN, 'skin-shade': SKIN_SHADE, 'hair': HAIR, 'hair-shine': HAIR_SHINE,
}


def _dist(a, b):
    # Weighted so that green differences count most, as the eye sees them.
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db


def nearest(colour, palette):
    return min(range(len(palette)), key=lambda i: _dist(colour, palette[i]))


def build_palette(image, fixed, size=256):
    """A palette of `size` entries for image.

    The colours in `fixed` (the flat colours the drawing code paints with) come first and are kept
    exactly; the remaining entries are chosen by median cut among the other colours of the picture
    (mostly the blended edge pixels of anti-aliased shapes). Unused entries are black.
    """
    palette = []
    for c in fixed:
        if c not in palette:
            palette.append(c)
    counts = {}
    for row in image.rows:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    others = [(c, n) for c, n in counts.items() if c not in palette]
    free = size - len(palette)
    if free < 0:
        raise ValueError('too many fixed colours')
    if len(others) <= free:
        palette.extend(c for c, _ in others)
    else:
        palette.extend(_median_cut(others, free))
    while len(palette) < size:
        palette.append((0, 0, 0))
    return palette


def _median_cut(weighted, count):
    boxes = [weighted]
    while len(boxes) < count:
        # Split the box with the largest weighted range.
        best, best_score, best_axis = None, -1, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for axis in range(3):
                lo = min(c[axis] for c, _ in box)
                hi = max(c[axis] for c, _ in box)
                score = (hi - lo) * sum(n for _, n in box) ** 0.5
                if score > best_score:
                    best, best_score, best_axis = i, score, axis
        if best is None:
            break
        box = sorted(boxes.pop(best), key=lambda e: e[0][best_axis])
        total = sum(n for _, n in box)
        acc, cut = 0, 1
        for j, (_, n) in enumerate(box):
            acc += n
            if acc * 2 >= total:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes.append(box[:cut])
        boxes.append(box[cut:])
    result = []
    for box in boxes:
        total = sum(n for _, n in box)
        result.append(tuple(round(sum(c[k] * n for c, n in box) / total) for k in range(3)))
    return result


def index_image(image, palette):
    """Maps every pixel of image to the index of its nearest palette entry."""
    lookup = {}
    exact = {}
    for i, c in enumerate(palette):
        exact.setdefault(c, i)
    out = []
    for row in image.rows:
        line = []
        for c in row:
            i = exact.get(c)
            if i is None:
                i = lookup.get(c)
                if i is None:
                    i = nearest(c, palette)
                    lookup[c] = i
            line.append(i)
        out.append(line)
    return out

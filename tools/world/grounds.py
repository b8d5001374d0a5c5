"""Walkable grounds for the sample maps: dirt roads, brick and sand paths, gated grounds.

Each helper paints in ground mode (decorations drawn later cannot cover it) and uses only
colours of the terrain table, so every pixel of a path passes at the level it is meant for.
"""

from paint import OLIVE, PINK, SAND, LIGHTCYAN, wall

EDGE = {'olive': wall(150, 126, 60), 'pink': wall(206, 120, 112)}


def dirt(cv, x0, y0, x1, y1):
    with cv.ground():
        cv.rect(x0, y0, x1, y1, OLIVE[0])
        cv.speckle(x0, y0, x1, y1, OLIVE[0], OLIVE[1:], 0.35, size=2)
        for _ in range((x1 - x0) * (y1 - y0) // 900):
            x, y = cv.rng.randrange(x0, x1 - 8), cv.rng.randrange(y0, y1)
            cv.span(x, x + cv.rng.randrange(4, 9), y, OLIVE[3])


def bricks(cv, x0, y0, x1, y1, size=(20, 10)):
    bw, bh = size
    with cv.ground():
        for y in range(y0, y1):
            row = y // bh
            for x in range(x0, x1):
                off = (x + (bw // 2 if row % 2 else 0))
                if y % bh == 0 or off % bw == 0:
                    c = PINK[3]
                else:
                    c = PINK[(off // bw * 7 + row * 3) % 3]
                cv.put(x, y, c)


def sand(cv, x0, y0, x1, y1):
    with cv.ground():
        cv.rect(x0, y0, x1, y1, SAND[0])
        cv.speckle(x0, y0, x1, y1, SAND[0], SAND[1:], 0.12)


def ripples(cv, x0, y0, x1, y1, base=LIGHTCYAN[0], c=LIGHTCYAN[1]):
    """Ripple lines in a ground's near colour (light cyan by default), so they stay passable."""
    with cv.ground():
        for _ in range((x1 - x0) * (y1 - y0) // 150):
            x, y = cv.rng.randrange(x0, x1), cv.rng.randrange(y0, y1)
            for i in range(cv.rng.randrange(5, 12)):
                if cv.get(x + i, y) == base:
                    cv.put(x + i, y, c)


def solid(cv, c, shape, *args):
    """A ground of one exact colour (a gated ground, an answer area, plain sand): shape is
    'rect', 'ellipse' or 'poly' with that canvas method's arguments."""
    with cv.ground():
        getattr(cv, shape)(*args, c)


def edge(cv, x0, y0, x1, y1, kind='olive', width=3):
    """A rim around a path (only where nothing walkable lies)."""
    c = EDGE[kind]
    cv.rect(x0 - width, y0 - width, x1 + width, y1 + width, c)

"""Decorations for the sample maps: grass, trees, houses, water, rocks, fences, flowers, and the
frames round the gated grounds.

Everything here is drawn in wall colours (outside the terrain table); paths and answer areas are
painted by the map functions in ground mode, which these never cover.
"""

import random

from paint import wall, shade

GRASS = wall(96, 172, 74)
GRASS_DARK = wall(78, 150, 60)
GRASS_LIGHT = wall(124, 196, 96)
LEAF = wall(34, 139, 34)
TRUNK = wall(112, 76, 46)
SHADOW = wall(66, 128, 56)
WATER = wall(70, 130, 200)
WATER_LIGHT = wall(126, 176, 232)
WATER_DARK = wall(48, 102, 170)
ROCK = wall(136, 132, 128)
ROCK_LIGHT = wall(178, 174, 168)
ROCK_DARK = wall(96, 92, 90)
WOOD = wall(168, 116, 66)
WOOD_DARK = wall(120, 80, 44)
PLASTER = wall(244, 230, 196)
GLASS = wall(150, 200, 236)
SOIL = wall(124, 88, 56)
PETALS = [wall(240, 90, 110), wall(250, 200, 70), wall(246, 246, 240), wall(236, 150, 200),
          wall(150, 120, 230)]


def grass(cv, x0=0, y0=0, x1=None, y1=None, base=GRASS, dark=GRASS_DARK, light=GRASS_LIGHT):
    x1 = cv.w if x1 is None else x1
    y1 = cv.h if y1 is None else y1
    cv.rect(x0, y0, x1, y1, base)
    for _ in range((x1 - x0) * (y1 - y0) // 60):
        x, y = cv.rng.randrange(x0, x1), cv.rng.randrange(y0, y1)
        c = dark if cv.rng.random() < 0.6 else light
        cv.put(x, y, c)
        cv.put(x, y + 1, c)
        if cv.rng.random() < 0.5:
            cv.put(x + 1, y - 1, c)


def flowers(cv, x0, y0, x1, y1, n, colours=PETALS):
    for _ in range(n):
        x, y = cv.rng.randrange(x0, x1), cv.rng.randrange(y0, y1)
        c = cv.rng.choice(colours)
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            cv.put(x + dx, y + dy, c)
        cv.put(x, y, wall(250, 226, 90) if c != PETALS[1] else wall(200, 110, 40))


def tree(cv, x, y, r, leaf=LEAF):
    """A round tree whose trunk stands on (x, y)."""
    cv.ellipse(x, y, r * 0.9, r * 0.3, SHADOW)
    cv.rect(x - r // 5, y - r, x + r // 5, y, TRUNK)
    cv.rect(x - r // 5, y - r, x - r // 10, y, shade(TRUNK, -24))
    cy = y - r - r * 0.6
    cv.ellipse(x, cy, r + 2, r * 0.9 + 2, shade(leaf, -40))
    cv.ellipse(x, cy, r, r * 0.9, leaf)
    for _ in range(r // 2):
        a, b = cv.rng.uniform(-0.8, 0.8) * r, cv.rng.uniform(-0.7, 0.7) * r
        cv.ellipse(x + a, cy + b, r * 0.22, r * 0.18, shade(leaf, -22))
    cv.ellipse(x - r * 0.3, cy - r * 0.3, r * 0.45, r * 0.35, shade(leaf, 30))
    cv.ellipse(x - r * 0.4, cy - r * 0.4, r * 0.18, r * 0.14, shade(leaf, 60))


def pine(cv, x, y, r, leaf=wall(30, 110, 60)):
    cv.ellipse(x, y, r * 0.8, r * 0.25, SHADOW)
    cv.rect(x - 3, y - r // 2, x + 3, y, TRUNK)
    for i in range(3):
        top = y - r * 2.4 + i * r * 0.55
        w = r * (0.55 + i * 0.25)
        cv.poly([(x, top), (x + w, top + r * 0.9), (x - w, top + r * 0.9)], shade(leaf, -30))
        cv.poly([(x, top + 2), (x + w - 3, top + r * 0.9 - 2), (x - w + 3, top + r * 0.9 - 2)], leaf)
        cv.poly([(x, top + 4), (x - 2, top + r * 0.9 - 4), (x - w + 6, top + r * 0.9 - 4)],
                shade(leaf, 25))


def bush(cv, x, y, r, leaf=LEAF, berries=None):
    cv.ellipse(x, y + r * 0.5, r * 1.1, r * 0.4, SHADOW)
    for dx in (-r * 0.6, r * 0.6, 0):
        cv.ellipse(x + dx, y, r * 0.75 + 1, r * 0.65 + 1, shade(leaf, -40))
    for dx in (-r * 0.6, r * 0.6, 0):
        cv.ellipse(x + dx, y - (2 if dx == 0 else 0), r * 0.75, r * 0.65, leaf)
    cv.ellipse(x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.2, shade(leaf, 35))
    if berries:
        for _ in range(4):
            cv.ellipse(x + cv.rng.uniform(-r, r) * 0.8, y + cv.rng.uniform(-r, r) * 0.4, 1.5, 1.5,
                       berries)


def rock(cv, x, y, rx, ry, base=ROCK):
    cv.ellipse(x + 2, y + ry * 0.6, rx, ry * 0.4, shade(base, -60))
    cv.ellipse(x, y, rx, ry, shade(base, -35))
    cv.ellipse(x - 1, y - 1, rx - 2, ry - 2, base)
    cv.ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.3, shade(base, 35))


def water(cv, x0, y0, x1, y1, base=WATER, light=WATER_LIGHT, dark=WATER_DARK):
    """Ripples on pixels already painted `base` in the box."""
    for _ in range((x1 - x0) * (y1 - y0) // 400):
        x, y = cv.rng.randrange(x0, x1), cv.rng.randrange(y0, y1)
        c = light if cv.rng.random() < 0.6 else dark
        n = cv.rng.randrange(4, 10)
        for i in range(n):
            if cv.get(x + i, y) == base:
                cv.put(x + i, y + (1 if 0 < i < n - 1 else 0), c)


def fence(cv, x0, x1, y, post=WOOD_DARK, rail=WOOD):
    cv.rect(x0, y - 12, x1, y - 9, rail)
    cv.rect(x0, y - 5, x1, y - 2, rail)
    for x in range(x0, x1, 14):
        cv.rect(x, y - 16, x + 4, y + 1, post)
        cv.put(x + 1, y - 15, shade(post, 40))


def vfence(cv, x, y0, y1, post=WOOD_DARK, rail=WOOD):
    cv.rect(x, y0, x + 3, y1, rail)
    for y in range(y0, y1, 14):
        cv.rect(x - 1, y, x + 5, y + 5, post)


def house(cv, x0, y0, x1, y1, roof, body=PLASTER, windows=True, chimney=True):
    """A house seen from the front: body x0..x1, y0..y1, roof above y0."""
    rh = (y1 - y0) * 0.7
    if chimney:
        cv.rect(x1 - 34, int(y0 - rh * 0.9), x1 - 20, y0 - 10, wall(150, 96, 80))
        cv.rect(x1 - 36, int(y0 - rh * 0.9) - 4, x1 - 18, int(y0 - rh * 0.9), wall(110, 70, 60))
    cv.rect(x0, y0, x1, y1, body)
    for y in range(y0 + 8, y1, 10):
        cv.rect(x0, y, x1, y + 1, shade(body, -16))
    cv.rect(x0, y1 - 4, x1, y1, shade(body, -50))
    cv.poly([(x0 - 12, y0 + 4), (x1 + 12, y0 + 4), (x1 - 16, y0 - rh), (x0 + 16, y0 - rh)],
            shade(roof, -40))
    cv.poly([(x0 - 9, y0 + 1), (x1 + 9, y0 + 1), (x1 - 17, y0 - rh + 3), (x0 + 17, y0 - rh + 3)],
            roof)
    y = int(y0 - rh + 9)
    while y < y0:
        cv.replace(x0 - 12, y, x1 + 12, y + 2, roof, shade(roof, -22))
        for x in range(x0 - 8 + (y // 8 % 2) * 7, x1 + 8, 14):
            cv.replace(x, y + 2, x + 1, y + 8, roof, shade(roof, -14))
        y += 8
    if windows:
        for wx in (x0 + 10, x1 - 34):
            window(cv, wx, y0 + 14, 24, 22)


def window(cv, x, y, w, h):
    cv.rect(x - 2, y - 2, x + w + 2, y + h + 2, WOOD_DARK)
    cv.rect(x, y, x + w, y + h, GLASS)
    cv.rect(x + 2, y + 2, x + w // 2 - 2, y + h // 2 - 2, wall(210, 234, 250))
    cv.rect(x + w // 2 - 1, y, x + w // 2 + 1, y + h, WOOD_DARK)
    cv.rect(x, y + h // 2 - 1, x + w, y + h // 2 + 1, WOOD_DARK)
    cv.rect(x - 3, y + h + 2, x + w + 3, y + h + 6, wall(140, 96, 60))
    for i in range(4):
        cv.put(x + 3 + i * 6, y + h + 1, PETALS[i % 4])


def flowerbed(cv, x0, y0, x1, y1, n=None):
    cv.rect(x0, y0, x1, y1, shade(SOIL, -20))
    cv.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, SOIL)
    flowers(cv, x0 + 4, y0 + 4, x1 - 4, y1 - 4, n or (x1 - x0) * (y1 - y0) // 40)


def stones_edge(cv, x0, y0, x1, y1, c=ROCK_LIGHT):
    """A row of small round stones, for a pond's or a path's rim."""
    if x1 - x0 >= y1 - y0:
        for x in range(x0, x1, 9):
            cv.ellipse(x + 4, (y0 + y1) / 2, 4, (y1 - y0) / 2, c)
    else:
        for y in range(y0, y1, 9):
            cv.ellipse((x0 + x1) / 2, y + 4, (x1 - x0) / 2, 4, c)


# Frames round the gated grounds. A gated ground is one flat colour, so what makes it read as a
# lawn or a bridge is drawn round it, on wall pixels only (deco mode): the ground itself keeps
# every pixel. Each frame draws from its own seeded random source, so adding or moving one
# leaves the rest of the picture as it was.

HEDGE = wall(44, 122, 50)
HEDGE_DARK = shade(HEDGE, -30)
HEDGE_LIGHT = wall(86, 168, 80)
BLOSSOMS = [wall(246, 246, 240), wall(250, 170, 200), wall(240, 90, 110), wall(250, 214, 80)]
STONE = wall(198, 194, 184)
ROPE = wall(226, 204, 140)
FOAM = wall(236, 246, 252)


def hedge(cv, x0, y0, x1, y1, seed, blossoms=BLOSSOMS, bloom=0.02):
    """A clipped box hedge filling the box: a light top, leafy body, a dark foot, and blossoms
    dotted over it."""
    rng = random.Random(seed)
    cv.rect(x0, y0, x1, y1, HEDGE)
    cv.rect(x0, y0, x1, y0 + 2, HEDGE_LIGHT)
    cv.rect(x0, y1 - 2, x1, y1, HEDGE_DARK)
    for _ in range((x1 - x0) * (y1 - y0) // 5):
        x, y = rng.randrange(x0, x1), rng.randrange(y0 + 1, max(y0 + 2, y1 - 2))
        cv.put(x, y, HEDGE_DARK if rng.random() < 0.55 else HEDGE_LIGHT)
    for _ in range(int((x1 - x0) * (y1 - y0) * bloom)):
        x, y = rng.randrange(x0 + 1, x1 - 1), rng.randrange(y0 + 1, max(y0 + 2, y1 - 2))
        c = rng.choice(blossoms)
        cv.put(x, y, c)
        cv.put(x + 1, y, c)
        cv.put(x, y + 1, shade(c, -40))


def pillar(cv, x0, y0, x1, y1):
    """A small stone gate pillar with a round cap, standing at a garden's entrance."""
    cv.rect(x0 + 1, y1 - 2, x1 + 2, y1 + 1, SHADOW)
    cv.rect(x0, y0, x1, y1, shade(STONE, -30))
    cv.rect(x0 + 1, y0, x1 - 1, y1 - 1, STONE)
    cv.rect(x0 + 1, y0, x0 + 3, y1 - 1, shade(STONE, 24))
    w = (x1 - x0) / 2
    cv.ellipse(x0 + w, y0 - 2, w + 1, 4, shade(STONE, -30))
    cv.ellipse(x0 + w - 1, y0 - 3, w - 1, 3, shade(STONE, 20))


LAWN_EDGE = wall(40, 196, 40)


def flower_border(cv, x0, y0, x1, y1, seed):
    """A narrow bed of soil packed with flowers, edged with small stones."""
    rng = random.Random(seed)
    cv.rect(x0, y0, x1, y1, shade(SOIL, -20))
    cv.rect(x0, y0 + 1, x1, y1 - 1, SOIL)
    for _ in range((x1 - x0) * (y1 - y0) // 14):
        x, y = rng.randrange(x0 + 1, x1 - 1), rng.randrange(y0 + 2, y1 - 2)
        cv.put(x, y + 1, HEDGE)
        c = rng.choice(PETALS)
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            cv.put(x + dx, y + dy, c)
        cv.put(x, y, wall(250, 226, 90) if c != PETALS[1] else wall(200, 110, 40))


def lawn_frame(cv, x0, y0, x1, y1, seed, sides='tb', flowers='', gate=None, depth=8):
    """Hedges along the given sides of a lawn (t, b, l, r) and flower borders along the sides in
    `flowers`, just outside it behind a trimmed edge, and stone pillars at a gate side ('l' or
    'r') where a path leads onto the lawn."""
    boxes = {'t': (x0, y0 - depth, x1, y0), 'b': (x0, y1, x1, y1 + depth),
             'l': (x0 - depth, y0, x0, y1), 'r': (x1, y0, x1 + depth, y1)}
    for i, side in enumerate(sides + flowers):
        bx0, by0, bx1, by1 = boxes[side]
        (hedge if i < len(sides) else flower_border)(cv, bx0, by0, bx1, by1, seed + i)
        if side in 'tb':
            ey = by1 - 2 if side == 't' else by0
            cv.rect(bx0, ey, bx1, ey + 2, LAWN_EDGE)
        else:
            ex = bx1 - 2 if side == 'l' else bx0
            cv.rect(ex, by0, ex + 2, by1, LAWN_EDGE)
    if gate:
        x = x0 if gate == 'l' else x1 - 10
        pillar(cv, x, y0 - depth - 8, x + 10, y0)
        pillar(cv, x, y1, x + 10, y1 + depth + 4)


def rail_fence(cv, x0, x1, y, post=WOOD_DARK, rail=WOOD, gap=16):
    """A low two-rail fence whose posts stand on row y, for a strip of grass beside a path."""
    cv.rect(x0, y - 7, x1, y - 5, rail)
    cv.rect(x0, y - 3, x1, y - 1, rail)
    cv.rect(x0, y - 5, x1, y - 4, shade(rail, -40))
    for x in range(x0, x1, gap):
        cv.rect(x, y - 9, x + 3, y + 1, post)
        cv.put(x + 1, y - 9, shade(post, 50))


def verge(cv, x0, y0, x1, y1, seed, n=None):
    """Tufts of longer grass and little flowers on a strip of grass."""
    rng = random.Random(seed)
    for _ in range(n or (x1 - x0) * (y1 - y0) // 30):
        x, y = rng.randrange(x0, x1), rng.randrange(y0, y1)
        if rng.random() < 0.7:
            cv.line(x, y, x - 1, y - 3, GRASS_DARK)
            cv.line(x + 1, y, x + 2, y - 3, GRASS_LIGHT)
        else:
            c = rng.choice(BLOSSOMS)
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                cv.put(x + dx, y + dy, c)
            cv.put(x, y, wall(250, 226, 90) if c != BLOSSOMS[3] else wall(200, 110, 40))


def posts(cv, points, top=WOOD_DARK, r=3, water=None):
    """Wooden posts standing in water, seen from above: a ring of foam, a shadow, the post's
    cut top."""
    for x, y in points:
        if water:
            cv.ellipse(x + 1, y + 2, r + 3, r + 1, water)
        cv.ellipse(x + 1, y + 1, r, r, shade(top, -40))
        cv.ellipse(x, y, r, r, top)
        cv.ellipse(x - 1, y - 1, r * 0.45, r * 0.45, shade(top, 50))


def rope(cv, points, c=ROPE):
    """A rope from post to post, sagging a little between them."""
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        n = max(abs(xb - xa), abs(yb - ya))
        for i in range(n + 1):
            t = i / n
            sag = 3 * 4 * t * (1 - t)
            x, y = xa + (xb - xa) * t, ya + (yb - ya) * t
            if abs(xb - xa) >= abs(yb - ya):
                y += sag
            else:
                x += sag
            cv.put(int(round(x)), int(round(y)), c)
            cv.put(int(round(x)), int(round(y)) + 1, shade(c, -50))


def roped_posts(cv, x0, y0, x1, y1, step, water=None):
    """A line of posts from (x0, y0) to (x1, y1) with a rope along them: the railing of a ford or
    of a bridge through shallow water."""
    n = max(1, round(max(abs(x1 - x0), abs(y1 - y0)) / step))
    pts = [(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)) for i in range(n + 1)]
    rope(cv, pts)
    posts(cv, pts, water=water)


def foam(cv, x0, y0, x1, y1, seed, c=FOAM):
    """Short white wavelets on water in the box, where shallows meet deeper water."""
    rng = random.Random(seed)
    for _ in range((x1 - x0) * (y1 - y0) // 40):
        x, y = rng.randrange(x0, x1), rng.randrange(y0, y1)
        n = rng.randrange(3, 8)
        for i in range(n):
            cv.put(x + i, y - (1 if 0 < i < n - 1 else 0), c)


def puffs(cv, x, y0, y1, seed, white, grey, r=11, step=14):
    """Round cloud puffs strung along the column x, from y0 to y1: a cloud ground's soft side.
    All the shadows go down first, so that each puff's shadow shows only below the string."""
    rng = random.Random(seed)
    puffs = [(x + rng.randrange(-3, 4), y, r + rng.randrange(-3, 4)) for y in range(y0, y1 + 1, step)]
    for cx, y, rr in puffs:
        cv.ellipse(cx + 1, y + 3, rr, rr * 0.8, grey)
    for cx, y, rr in puffs:
        cv.ellipse(cx, y, rr, rr * 0.8, white)
        cv.ellipse(cx - rr * 0.3, y - rr * 0.3, rr * 0.35, rr * 0.25, wall(242, 245, 250))


BAMBOO = wall(176, 196, 96)


def bamboo_fence(cv, x0, x1, y0, y1):
    """A low fence of upright bamboo canes, bound by two dark cords, filling the box."""
    for x in range(x0, x1, 4):
        cv.rect(x, y0, x + 3, y1, BAMBOO)
        cv.rect(x, y0, x + 1, y1, shade(BAMBOO, 30))
        cv.rect(x + 2, y0, x + 3, y1, shade(BAMBOO, -40))
        for y in range(y0 + 2 + (x // 4) % 3, y1 - 1, 6):
            cv.span(x, x + 3, y, shade(BAMBOO, -60))
    for y in (y0 + (y1 - y0) // 3, y0 + 2 * (y1 - y0) // 3):
        cv.rect(x0, y, x1, y + 2, wall(70, 46, 30))
    cv.rect(x0, y1, x1, y1 + 1, SHADOW)

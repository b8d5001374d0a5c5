"""The six pictures of the sample world, one function a map, all 640 x 480.

Grid conventions that keep the edges lined up (see README.md):
- maps of the row y=1 carry the east-west road on rows 200..287 at their left and right edges;
- maps of the column x=1 carry the north-south road on columns 264..375 at their top and bottom
  edges (1-1 both ways, 1-2 at the bottom, 1-9 at the top).
"""

import math

import decor as d
import grounds as g
from paint import (Canvas, wall, shade, RED, YELLOW, BLUE, GREEN, CYAN, LIGHTCYAN, MAGENTA,
                   BLACK, WHITE, SAND, OLIVE)

W, H = 640, 480
EW = (200, 288)          # rows of the east-west road
NS = (264, 376)          # columns of the north-south road


def village():
    """1-1: the first map. A brick square where the two roads cross, the red-roofed house, the
    frog's pond, and the park lawn (open from level 1) with its signboard."""
    cv = Canvas(W, H, d.GRASS, 11)
    d.grass(cv)
    g.dirt(cv, 0, EW[0], W, EW[1])
    g.dirt(cv, NS[0], 0, NS[1], H)
    g.dirt(cv, 376, 96, 436, 160)                      # lookout to the pond
    g.bricks(cv, 236, 180, 404, 308)                   # village square
    g.solid(cv, GREEN, 'rect', 376, 384, 556, 468)     # park lawn, level 1
    g.edge(cv, 0, EW[0], W, EW[1])
    g.edge(cv, NS[0], 0, NS[1], H)
    g.edge(cv, 376, 96, 436, 160)
    g.edge(cv, 236, 180, 404, 308, 'pink')
    # the pond: a ring of stones, then the water, all of it the blue answer colour
    cv.ellipse(510, 128, 112, 70, d.ROCK_LIGHT)
    cv.ellipse(510, 128, 108, 66, d.ROCK)
    g.solid(cv, BLUE, 'ellipse', 510, 128, 104, 62)
    with cv.force():
        for x, y, r in ((548, 112, 11), (586, 146, 9), (520, 160, 8)):
            cv.ellipse(x, y, r, r * 0.7, wall(60, 160, 70))
            cv.poly([(x, y), (x + r + 3, y - 3), (x + r + 3, y + 3)], BLUE)  # open onto the pond
        frog(cv, 548, 106)
        for x in range(470, 600, 23):
            cv.span(x, x + 9, 100 + (x * 7) % 40, wall(90, 90, 255))
    for x in range(600, 628, 6):
        cv.rect(x, 150 - (x % 11), x + 2, 176, wall(70, 130, 50))
        cv.ellipse(x + 1, 148 - (x % 11), 2, 5, wall(140, 96, 50))
    # the red-roofed house; its door is the red answer area
    d.house(cv, 60, 110, 228, 200, roof=wall(196, 56, 48))
    cv.rect(96, 146, 196, 200, d.WOOD_DARK)
    g.solid(cv, RED, 'rect', 100, 150, 192, 200)
    with cv.force():
        cv.rect(145, 150, 147, 186, wall(200, 0, 0))
        cv.ellipse(136, 168, 3, 3, wall(250, 210, 60))
        cv.ellipse(156, 168, 3, 3, wall(250, 210, 60))
    d.flowerbed(cv, 64, 188, 94, 200)
    d.flowerbed(cv, 198, 188, 226, 200)
    # the park: hedges round the lawn, gate pillars where the road meets it, and the signboard
    # at its east end
    d.lawn_frame(cv, 376, 384, 556, 468, 111, sides='t', flowers='b', gate='l', depth=12)
    cv.rect(550, 372, 618, 384, d.WOOD_DARK)
    cv.rect(552, 368, 616, 374, shade(d.WOOD, -10))
    g.solid(cv, YELLOW, 'rect', 556, 384, 612, 470)
    with cv.force():
        for y in range(396, 452, 9):
            cv.span(584, 606 - (y % 7), y, wall(150, 110, 40))
        cv.rect(556, 470, 560, 480, d.WOOD_DARK)
        cv.rect(608, 470, 612, 480, d.WOOD_DARK)
    # houses and gardens
    d.house(cv, 430, 330, 600, 376, roof=wall(70, 150, 90))
    d.house(cv, 40, 396, 190, 460, roof=wall(76, 116, 196))
    d.fence(cv, 20, 240, 474)
    d.flowerbed(cv, 200, 330, 250, 360)
    d.flowerbed(cv, 40, 330, 160, 356)
    for x, y, r in ((24, 190, 18), (246, 120, 13), (232, 60, 13), (30, 80, 16), (620, 60, 16),
                    (626, 198, 14), (420, 60, 14), (626, 420, 14), (236, 440, 16),
                    (600, 300, 12)):
        d.tree(cv, x, y, r)
    planters(cv, ((236, 180), (386, 180), (236, 290), (386, 290)))
    d.flowers(cv, 0, 300, 264, 480, 60)
    d.flowers(cv, 380, 0, 640, 60, 30)
    return cv


def frog(cv, x, y):
    body = wall(90, 190, 70)
    cv.ellipse(x, y, 9, 6, shade(body, -40))
    cv.ellipse(x, y, 8, 5, body)
    for ex in (x - 5, x + 5):
        cv.ellipse(ex, y - 5, 3, 3, body)
        cv.put(ex, y - 5, wall(20, 20, 20))
    cv.span(x - 3, x + 4, y + 1, wall(200, 80, 80))


def planters(cv, corners):
    with cv.force():
        for x, y in corners:
            cv.rect(x, y, x + 18, y + 18, wall(150, 96, 70))
            cv.rect(x + 2, y + 2, x + 16, y + 16, d.SOIL)
            d.flowers(cv, x + 4, y + 4, x + 14, y + 14, 4)


def forest():
    """2-1: the forest east of the village. A signboard before the stream, a ford of shallow
    water (level 1), the fish pond, the red mushroom house, and a black cave through the cliff
    (level 3) on the way to the beach."""
    cv = Canvas(W, H, d.GRASS, 21)
    d.grass(cv, base=wall(84, 160, 66), dark=wall(66, 136, 54), light=wall(110, 184, 86))
    g.dirt(cv, 0, EW[0], 196, EW[1])
    g.dirt(cv, 276, EW[0], 544, EW[1])
    g.dirt(cv, 600, EW[0], W, EW[1])
    g.dirt(cv, 336, 288, 432, 310)                     # bank down to the pond
    g.solid(cv, LIGHTCYAN[0], 'rect', 196, EW[0], 276, EW[1])  # the ford, level 1
    g.ripples(cv, 196, EW[0], 276, EW[1])
    g.solid(cv, BLACK, 'rect', 544, EW[0], 600, EW[1])  # the cave, level 3
    for x0, x1 in ((0, 196), (276, 544), (600, W)):
        g.edge(cv, x0, EW[0], x1, EW[1])
    g.edge(cv, 336, 288, 432, 310)
    # the stream, north to south
    cv.rect(196, 0, 276, H, d.WATER)
    for y in range(0, H, 2):
        wob = int(3 * ((y // 16) % 3 - 1))
        cv.span(192 + wob, 196 + wob, y, d.ROCK_LIGHT)
        cv.span(276 - wob, 280 - wob, y, d.ROCK_LIGHT)
    d.water(cv, 196, 0, 276, H)
    ford_markers(cv)
    # the pond: its water is the blue answer colour, flat where the bank meets it; west of it
    # the angler's path runs down from the road to the spot where an opened map places her
    angler_path(cv)
    cv.poly(pond_outline(6), d.ROCK_LIGHT)
    g.solid(cv, BLUE, 'poly', pond_outline(0))
    for x, y in ((350, 346), (354, 352), (349, 358), (512, 350), (516, 357)):
        cv.rect(x, y - 10, x + 2, y + 4, wall(70, 130, 50))
        cv.ellipse(x + 1, y - 12, 2, 5, wall(140, 96, 50))
    with cv.force():
        for x, y in ((400, 400), (470, 364), (446, 432)):
            fish(cv, x, y)
        for x, y, r in ((372, 372, 10), (486, 414, 12)):
            cv.ellipse(x, y, r, r * 0.7, wall(60, 160, 70))
            cv.put(x + 2, y - 2, wall(246, 150, 200))
    # the signboard at the road side, and the mushroom house
    signboard(cv, 96, 184, 140, 200)
    mushroom(cv, 476, 200)
    # the cliff with the cave mouth
    for y in range(0, H, 26):
        if not EW[0] - 30 < y < EW[1] + 10:
            d.rock(cv, 572 + (y * 13) % 17 - 8, y + 10, 40, 22)
    for x, y in ((552, 184), (592, 184), (550, 300), (594, 304)):
        d.rock(cv, x, y, 22, 14)
    cv.rect(540, EW[0] - 8, 604, EW[0], d.ROCK_DARK)
    # the forest
    spots = [(30, 150), (70, 120), (150, 110), (40, 60), (110, 40), (170, 60), (300, 40),
             (360, 90), (330, 160), (420, 50), (510, 60), (20, 340), (80, 380), (150, 330),
             (30, 450), (120, 460), (170, 420), (520, 470), (620, 460), (620, 90)]
    for i, (x, y) in enumerate(spots):
        (d.pine if i % 3 == 0 else d.tree)(cv, x, y, 16 + (i * 5) % 8)
    d.flowers(cv, 0, 300, 190, 480, 50, colours=[wall(246, 246, 240), wall(236, 150, 200)])
    for x, y in ((300, 180), (410, 180), (520, 330)):
        d.bush(cv, x, y, 10, berries=wall(200, 30, 60))
    return cv


def angler_path(cv):
    """2-1: a dirt path beside the stream from the road down to a little clearing, where a map
    opened by the menu places her (her feet on row 431, columns 288 to 336); a bucket and a
    fishing rod wait at its end."""
    g.dirt(cv, 286, EW[1], 346, 456)
    g.edge(cv, 286, EW[1], 346, 456)
    cv.rect(300, 462, 316, 474, wall(110, 120, 140))
    cv.rect(302, 462, 314, 465, wall(150, 160, 180))
    cv.line(324, 474, 344, 446, d.WOOD_DARK, 2)
    cv.line(344, 446, 346, 466, wall(220, 220, 220))


def pond_outline(grow):
    """2-1's pond, grown by `grow` pixels: the round pond with its corner flat against the bank
    (columns 352 to 432 from row 310), drawn as the hull of the two so the shore stays smooth."""
    pts = [(352 - grow, 310 - grow), (432 + grow, 310 - grow)]
    for i in range(72):
        a = i * math.pi / 36
        pts.append((432 + (76 + grow) * math.cos(a), 390 + (74 + grow) * math.sin(a)))
    pts.sort()

    def half(points):
        out = []
        for p in points:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1])
                                     - (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out[:-1]
    return half(pts) + half(pts[::-1])


def ford_markers(cv):
    """2-1: posts with a rope along both sides of the ford, and foam where the stream runs over
    the shallow crossing."""
    d.foam(cv, 196, 186, 276, 200, 211)
    d.foam(cv, 196, 288, 276, 304, 212)
    for y in (195, 293):
        d.roped_posts(cv, 202, y, 270, y, 17, water=d.WATER_LIGHT)


def fish(cv, x, y):
    c = wall(250, 140, 60)
    cv.ellipse(x, y, 8, 4, c)
    cv.poly([(x + 6, y), (x + 13, y - 5), (x + 13, y + 5)], c)
    cv.put(x - 4, y - 1, wall(20, 20, 20))


def signboard(cv, x0, x1, top, bottom):
    """A notice board standing on the ground; its face is the yellow answer area. Writing stays
    in the upper part, away from the rows a step probes."""
    cv.rect(x0 - 6, top - 18, x1 + 6, top - 10, d.WOOD_DARK)
    cv.rect(x0 - 2, top - 10, x1 + 2, bottom, d.WOOD)
    g.solid(cv, YELLOW, 'rect', x0, top, x1, bottom)
    with cv.force():
        for y in range(top + 6, min(top + 30, bottom - 14), 7):
            cv.span(x0 + 8, x1 - 8 - (y * 5) % 13, y, wall(150, 110, 40))


def mushroom(cv, cx, bottom):
    """The mushroom house; its big door is the red answer area."""
    cv.rect(cx - 36, bottom - 66, cx + 36, bottom, wall(246, 232, 200))
    cv.rect(cx - 36, bottom - 6, cx + 36, bottom, wall(214, 196, 160))
    cap = wall(206, 44, 70)
    cv.ellipse(cx, bottom - 76, 70, 44, shade(cap, -50))
    cv.ellipse(cx, bottom - 78, 67, 41, cap)
    for dx, dy, r in ((-34, -92, 9), (10, -104, 11), (40, -84, 8), (-6, -80, 6), (-50, -74, 5)):
        cv.ellipse(cx + dx, bottom + dy, r, r * 0.8, wall(250, 244, 236))
    cv.ellipse(cx - 30, bottom - 100, 14, 6, shade(cap, 40))
    cv.rect(cx - 30, bottom - 46, cx + 46, bottom, d.WOOD_DARK)
    g.solid(cv, RED, 'rect', cx - 28, bottom - 44, cx + 44, bottom)
    with cv.force():
        cv.ellipse(cx + 36, bottom - 24, 3, 3, wall(250, 210, 60))


def beach():
    """3-1: the beach at the east end of the road (further east is the village again). The surf
    is the blue answer area; the shallows (cyan, level 1) lead to the sandbar of the red crab."""
    cv = Canvas(W, H, d.GRASS, 31)
    d.grass(cv, 0, 0, W, 150)
    dune = wall(236, 212, 148)
    cv.rect(0, 130, W, 172, dune)
    for x in range(0, W, 40):
        cv.ellipse(x + 20, 136, 30, 10, dune)
    cv.speckle(0, 120, W, 172, dune, [wall(222, 196, 132), wall(246, 228, 170)], 0.08)
    g.sand(cv, 0, 172, W, 344)
    deep = wall(24, 84, 170)
    cv.rect(0, 344, W, H, deep)
    g.solid(cv, BLUE, 'rect', 0, 344, 452, 376)         # the surf
    g.solid(cv, CYAN, 'rect', 452, 344, 556, 424)       # the shallows, level 1
    g.solid(cv, SAND[0], 'ellipse', 516, 448, 104, 40)  # the sandbar
    g.ripples(cv, 412, 404, 624, 480, base=SAND[0], c=SAND[1])
    g.solid(cv, RED, 'ellipse', 492, 458, 40, 16)       # the crab's shell
    crab(cv, 492, 458)
    # waves on the deep sea, foam along the surf
    for _ in range(90):
        x, y = cv.rng.randrange(0, W), cv.rng.randrange(380, H)
        if cv.get(x, y) == deep:
            for i in range(cv.rng.randrange(6, 16)):
                cv.put(x + i, y - (1 if 2 < i < 8 else 0), wall(70, 130, 210))
    with cv.force():
        for x in range(0, 452, 3):
            y = 376 + int(2 * ((x // 12) % 3))
            cv.span(x, x + 3, y, wall(236, 246, 252))
            cv.span(x, x + 3, y + 1, wall(200, 222, 244))
    # palms and things on the dune
    for x, y in ((60, 150), (190, 140), (420, 150), (560, 146), (620, 120)):
        palm(cv, x, y)
    for x, y, r in ((300, 90, 16), (120, 60, 14), (500, 50, 16), (40, 40, 12)):
        d.tree(cv, x, y, r, leaf=wall(44, 150, 60))
    # rocks close the sand at both edges, except for the road's rows that go on next door
    for x0 in (0, W - 24):
        for y0, y1 in ((168, EW[0]), (EW[1], 346)):
            with cv.force():
                cv.rect(x0, y0, x0 + 24, y1, d.ROCK_DARK)
            for y in range(y0, y1, 12):
                d.rock(cv, x0 + 12, y + 6, 13, 8)
    with cv.force():
        parasol(cv, 330, 232)
        sandcastle(cv, 80, 326)
        for x, y in ((150, 190), (560, 310), (420, 182), (200, 320)):
            starfish(cv, x, y)
    jetty(cv)
    shallows_railing(cv)
    sandbar_surf(cv)
    return cv


def sandbar_surf(cv):
    """3-1: foam where the sandbar meets the sea at the bottom edge, so she cannot walk off it
    downwards (the next map down the column is this beach again)."""
    with cv.force():
        for x in range(404, 632):
            crest = 470 + round(2 * math.sin(x / 7))
            for y in range(466, H):
                c = wall(200, 222, 244) if y in (466, crest) else d.FOAM
                cv.put(x, y, c)


def shallows_railing(cv):
    """3-1: posts with a rope along both sides of the shallows out to the sandbar, and foam where
    the shallows meet the deep sea, so the way over reads as a wading bridge."""
    d.foam(cv, 436, 378, 452, 420, 311)
    d.foam(cv, 556, 350, 574, 420, 312)
    d.roped_posts(cv, 446, 382, 446, 418, 18, water=d.FOAM)
    d.roped_posts(cv, 562, 350, 562, 418, 17, water=d.FOAM)


def jetty(cv):
    """3-1: a wooden jetty from the sand out over the surf, where a map opened by the menu places
    her (her feet on row 431, columns 288 to 336). Its planks are the dirt colours, which she
    walks on at any level; beams, posts and the rowing boat tied to it are walls."""
    x0, x1, y0, y1 = 280, 344, 344, 456
    with cv.ground():
        for y in range(y0, y1):
            board = (y - y0) // 6
            c = OLIVE[1 + board % 3] if (y - y0) % 6 else OLIVE[0]
            cv.span(x0, x1, y, c)
    beam = d.WOOD_DARK
    cv.rect(x0 - 4, y0 + 32, x0, y1 + 4, beam)
    cv.rect(x1, y0 + 32, x1 + 4, y1 + 4, beam)
    cv.rect(x0 - 4, y1, x1 + 4, y1 + 4, beam)
    for y in range(y0 + 50, y1 + 8, 28):
        d.posts(cv, ((x0 - 4, y), (x1 + 4, y)), r=4, water=d.FOAM)
    d.posts(cv, ((x0 - 4, y1 + 6), (x1 + 4, y1 + 6)), r=4, water=d.FOAM)
    rowing_boat(cv, 214, 424)
    d.rope(cv, [(238, 420), (x0 - 6, 412)])


def rowing_boat(cv, x, y):
    hull = wall(196, 84, 60)
    cv.ellipse(x + 2, y + 4, 34, 12, wall(20, 70, 150))
    cv.ellipse(x, y, 32, 11, shade(hull, -50))
    cv.ellipse(x, y, 29, 9, hull)
    cv.ellipse(x, y - 1, 25, 6, wall(160, 112, 66))
    for dx in (-12, 10):
        cv.rect(x + dx, y - 6, x + dx + 4, y + 6, d.WOOD)
    cv.line(x - 6, y + 2, x - 40, y + 14, d.WOOD_DARK, 2)
    cv.line(x + 4, y + 2, x + 40, y - 12, d.WOOD_DARK, 2)


def crab(cv, x, y):
    """Eyes, claws and legs round the red shell; the eyes stand between the columns that a step
    down towards the crab probes, so both probes meet red."""
    shell = wall(200, 30, 30)
    with cv.force():
        for side in (-1, 1):
            for i in range(3):
                cv.line(x + side * 30, y + 4 + i * 4, x + side * 50, y + 10 + i * 6, shell)
            cv.ellipse(x + side * 50, y - 12, 9, 7, shell)
            cv.rect(x + side * 50 - 1, y - 22, x + side * 50 + 2, y - 12, wall(246, 236, 200))
            cv.line(x + side * 38, y - 4, x + side * 48, y - 10, shell, 3)
            # the eyes stay below her foot row on the sandbar's left end (y - 27), or a step
            # left there would leave her where the eye, the claw and the sea refuse every step
            cv.rect(x + side * 8 - 1, y - 18, x + side * 8 + 2, y - 15, shell)
            cv.ellipse(x + side * 8, y - 20, 3, 3, wall(250, 250, 250))
            cv.put(x + side * 8, y - 20, wall(20, 20, 20))


def palm(cv, x, y):
    trunk = wall(150, 110, 70)
    for i in range(60):
        cv.rect(x + int(i * i / 400) - 4, y - i, x + int(i * i / 400) + 4, y - i + 1,
                trunk if (i // 5) % 2 else shade(trunk, -25))
    tx, ty = x + 9, y - 60
    leaf = wall(46, 150, 70)
    for dx, dy in ((-34, 10), (34, 10), (-26, -14), (26, -14), (0, -22), (-40, 24), (40, 24)):
        cv.line(tx, ty, tx + dx, ty + dy, shade(leaf, -30), 7)
        cv.line(tx, ty, tx + dx, ty + dy, leaf, 4)
    cv.ellipse(tx, ty + 3, 5, 4, wall(110, 70, 40))


def parasol(cv, x, y):
    cv.rect(x - 1, y - 40, x + 2, y + 10, wall(240, 240, 236))
    for i, c in enumerate((wall(240, 80, 90), wall(246, 246, 240)) * 3):
        a0 = -44 + i * 15
        cv.poly([(x, y - 44), (x + a0, y - 24), (x + a0 + 15, y - 24)], c)
    cv.rect(x - 30, y + 6, x + 26, y + 18, wall(90, 170, 230))
    cv.rect(x - 30, y + 10, x + 26, y + 12, wall(246, 246, 240))


def sandcastle(cv, x, y):
    c = wall(214, 180, 110)
    cv.rect(x - 24, y - 14, x + 24, y + 6, c)
    # the shadow behind the battlements closes their gaps: walking past, her feet (row
    # charY + 71) would slip through one into a pocket with no way out
    cv.rect(x - 24, y - 22, x + 24, y - 14, shade(c, -35))
    for dx in (-24, -6, 12):
        cv.rect(x + dx, y - 22, x + dx + 12, y - 14, c)
    cv.rect(x - 4, y - 4, x + 4, y + 6, shade(c, -50))
    cv.rect(x, y - 36, x + 1, y - 22, wall(120, 80, 40))
    cv.poly([(x + 1, y - 36), (x + 11, y - 32), (x + 1, y - 28)], wall(240, 60, 60))


def starfish(cv, x, y):
    c = wall(246, 150, 90)
    for dx, dy in ((0, -5), (5, -1), (3, 5), (-3, 5), (-5, -1)):
        cv.line(x, y, x + dx, y + dy, c, 2)


def shrine():
    """1-2: the shrine in the woods north of the village. The votive board (yellow), a grass
    path (level 1) to the red shrine, the magic circle (magenta, level 2) that sends her up to
    the sky garden, and a path north into the deep woods that ends in a dead end."""
    cv = Canvas(W, H, d.GRASS, 12)
    d.grass(cv, base=wall(80, 154, 70), dark=wall(62, 130, 56), light=wall(104, 176, 88))
    g.dirt(cv, NS[0], 300, NS[1], H)
    # The square ends south of the magic circle and the path into the woods keeps 24 pixels
    # east of it, so that she meets the circle only going up (to the sky garden): stepped onto
    # from a side or from above it would take her along the row or down the column, where there
    # is only this map again.
    g.dirt(cv, 390, 0, 470, 210)                       # into the deep woods
    g.bricks(cv, 180, 210, 470, 300, size=(24, 12))    # the shrine's square
    g.solid(cv, GREEN, 'rect', 96, 204, 180, 290)      # grass path, level 1
    cv.ellipse(312, 176, 62, 32, wall(186, 120, 222))  # glow round the circle
    # The circle is a wall but for its glowing step, a band of magenta one step high at the
    # circle's foot: she meets it only at charX 288 going up from the square, and that is where a
    # passage brings her back. Standing there, a step up or to a side meets the circle's wall, so
    # she is not sent straight back to the sky; a step down takes her onto the square.
    cv.ellipse(312, 176, 54, 30, wall(214, 96, 226))
    cv.ellipse(312, 176, 41, 28, wall(236, 120, 240))
    # the circle's step, level 2: the circle's own foot, from row 193 down
    step_top = 193
    cap = [(312 + 41 * math.cos(a / 20.0 * math.pi), 176 + 28 * math.sin(a / 20.0 * math.pi))
           for a in range(0, 21)]
    cap = [(x, y) for x, y in cap if y >= step_top]
    half = 41 * math.sqrt(1 - ((step_top - 176) / 28.0) ** 2)
    g.solid(cv, MAGENTA, 'poly', [(312 + half, step_top)] + cap + [(312 - half, step_top)])
    g.edge(cv, NS[0], 300, NS[1], H)
    g.edge(cv, 390, 0, 470, 210)
    g.edge(cv, 180, 210, 470, 300, 'pink')
    g.edge(cv, 96, 204, 180, 290, 'pink')
    with cv.force():
        for a in range(0, 360, 45):
            x = 312 + 32 * math.cos(math.radians(a))
            y = 170 + 16 * math.sin(math.radians(a))
            cv.ellipse(x, y, 2, 2, wall(255, 220, 255))
        cv.ellipse(312, 166, 18, 8, wall(230, 60, 230))
    # votive board (yellow) on the east side of the square
    cv.rect(466, 186, 534, 194, d.WOOD_DARK)
    g.solid(cv, YELLOW, 'rect', 470, 196, 526, 290)
    with cv.force():
        for i, y in enumerate(range(204, 240, 12)):
            for x in range(478 + (i % 2) * 6, 516, 14):
                cv.poly([(x, y), (x + 10, y), (x + 10, y + 8), (x, y + 8)], wall(220, 190, 130))
                cv.put(x + 5, y + 3, wall(200, 40, 40))
        cv.rect(470, 290, 474, 300, d.WOOD_DARK)
        cv.rect(522, 290, 526, 300, d.WOOD_DARK)
    # the red shrine facing east; its front is the red answer area
    hokora(cv, 96, 190, 300)
    d.bamboo_fence(cv, 96, 180, 190, 204)
    d.bamboo_fence(cv, 96, 180, 291, 305)
    fox(cv, 122, 198)
    fox(cv, 122, 318)
    lantern(cv, 238, 170)
    lantern(cv, 386, 170)
    # the sacred tree behind the circle and the woods all round
    d.tree(cv, 312, 136, 30, leaf=wall(40, 120, 50))
    cv.rect(282, 100, 342, 104, wall(240, 236, 220))
    for x in range(288, 340, 10):
        cv.poly([(x, 104), (x + 6, 104), (x + 3, 114)], wall(246, 246, 240))
    spots = [(30, 60), (90, 30), (150, 80), (210, 40), (540, 60), (600, 30), (620, 150),
             (560, 140), (40, 140), (200, 120), (420, 440), (560, 360), (620, 420),
             (480, 420), (40, 400), (110, 450), (180, 380), (230, 470), (600, 260), (520, 330)]
    for i, (x, y) in enumerate(spots):
        (d.pine if i % 2 else d.tree)(cv, x, y, 18 + (i * 7) % 8)
    d.flowers(cv, 0, 320, 260, 480, 40, colours=[wall(246, 246, 240), wall(250, 200, 220)])
    return cv


def hokora(cv, front, top, bottom):
    """A small shrine seen from its south side, facing east: the front (x front-36..front) is
    red; ornaments stay west of x front-8, which no step probes (the nearest left probe from
    the grass path is x front-6)."""
    side = wall(168, 44, 34)
    cv.rect(2, bottom - 4, front + 6, bottom + 8, d.ROCK)
    cv.rect(2, bottom + 4, front + 6, bottom + 8, d.ROCK_DARK)
    cv.rect(14, top + 6, front - 36, bottom - 4, side)
    for x in range(18, front - 36, 10):
        cv.rect(x, top + 6, x + 3, bottom - 4, shade(side, -36))
    cv.rect(14, top + 40, front - 36, top + 44, wall(230, 200, 110))
    g.solid(cv, RED, 'rect', front - 36, top, front, bottom)
    roof = wall(70, 72, 88)
    cv.poly([(0, top + 8), (front + 8, top + 8), (front - 4, top - 18), (12, top - 18)], roof)
    cv.poly([(4, top + 4), (front + 2, top + 4), (front - 8, top - 14), (16, top - 14)],
            shade(roof, 30))
    cv.rect(6, top - 24, front - 2, top - 18, shade(roof, -20))
    with cv.force():
        cv.ellipse(front - 22, top + 16, 6, 6, wall(236, 196, 70))
        cv.rect(front - 23, top + 4, front - 21, top + 10, wall(180, 150, 60))
        for y in range(top + 30, bottom - 10, 18):
            cv.rect(front - 32, y, front - 12, y + 12, wall(246, 236, 214))
            cv.rect(front - 23, y, front - 21, y + 12, wall(200, 0, 0))
        cv.rect(front - 34, bottom - 20, front - 10, bottom - 4, wall(120, 76, 40))
        cv.rect(front - 34, bottom - 16, front - 10, bottom - 14, wall(90, 56, 30))


def fox(cv, x, y):
    stone = wall(176, 172, 164)
    cv.rect(x - 9, y - 4, x + 9, y + 4, shade(stone, -30))
    cv.ellipse(x, y - 12, 6, 9, stone)
    cv.ellipse(x, y - 24, 5, 5, stone)
    cv.poly([(x - 5, y - 27), (x - 3, y - 34), (x - 1, y - 28)], stone)
    cv.poly([(x + 5, y - 27), (x + 3, y - 34), (x + 1, y - 28)], stone)
    cv.poly([(x + 5, y - 8), (x + 12, y - 22), (x + 8, y - 6)], shade(stone, 20))
    cv.rect(x - 4, y - 18, x + 5, y - 16, wall(200, 40, 40))


def lantern(cv, x, y):
    stone = wall(170, 168, 160)
    cv.rect(x - 3, y - 20, x + 3, y, stone)
    cv.rect(x - 8, y - 4, x + 8, y, shade(stone, -30))
    cv.rect(x - 7, y - 30, x + 7, y - 20, stone)
    cv.rect(x - 4, y - 28, x + 4, y - 22, wall(250, 220, 120))
    cv.poly([(x - 11, y - 30), (x + 11, y - 30), (x, y - 40)], shade(stone, -20))


def sky():
    """1-3: the garden above the clouds, reached only through the magic circle of the shrine.
    A cloud path (light cyan, level 1), the rainbow pond (blue), the star (yellow), a bridge of
    white cloud (level 3) and the circle (magenta) that takes her back."""
    top, low = (132, 190, 246), (196, 228, 252)
    cv = Canvas(W, H, top, 13)
    for y in range(H):
        t = y / (H - 1)
        cv.span(0, W, y, wall(*(int(a + (b - a) * t) for a, b in zip(top, low))))
    rainbow(cv, 150, 150, 140)
    cloud_white = wall(248, 250, 252)
    cloud_grey = wall(222, 230, 242)
    for x, y, s in ((70, 60, 30), (560, 70, 26), (600, 400, 30), (80, 420, 34), (470, 360, 22),
                    (170, 360, 20), (520, 460, 18), (420, 460, 16), (150, 470, 20)):
        cloud(cv, x, y, s, cloud_white, cloud_grey)
    # the islands: pink paths on fluffy clouds
    for x0, y0, x1, y1 in ((252, 380, 388, H), (120, 150, 524, 300), (200, 0, 440, 80)):
        for x in range(x0 - 10, x1 + 10, 26):
            cv.ellipse(x + 13, y1 + 4, 22, 12, cloud_grey)
            cv.ellipse(x + 13, y1, 20, 10, cloud_white)
        cv.rect(x0 - 8, y0 - 6, x1 + 8, y1 + 2, cloud_white)
        g.bricks(cv, x0, y0, x1, y1, size=(16, 8))
    g.edge(cv, 252, 380, 388, H, 'pink', 2)
    g.edge(cv, 120, 150, 524, 300, 'pink', 2)
    g.edge(cv, 200, 0, 440, 80, 'pink', 2)
    g.solid(cv, LIGHTCYAN[0], 'rect', NS[0], 300, NS[1], 380)  # cloud path, level 1
    g.ripples(cv, NS[0], 300, NS[1], 380)
    g.solid(cv, WHITE, 'rect', NS[0], 80, NS[1], 150)   # cloud bridge, level 3
    for y in range(82, 150, 10):
        cv.rect(NS[0] - 6, y, NS[0] - 2, y + 6, cloud_grey)
        cv.rect(NS[1] + 2, y, NS[1] + 6, y + 6, cloud_grey)
    puff_shadow = wall(186, 204, 232)
    for x, out in ((NS[0], -4), (NS[1], 4)):
        d.puffs(cv, x + out, 86, 146, 131 + x, cloud_white, puff_shadow, r=14, step=15)
        d.puffs(cv, x + out, 306, 374, 133 + x, cloud_white, puff_shadow, r=12, step=16)
    cv.ellipse(312, 36, 62, 30, wall(196, 130, 230))
    g.solid(cv, MAGENTA, 'ellipse', 312, 36, 54, 24)    # the circle home, level 2
    with cv.force():
        cv.ellipse(312, 30, 16, 7, wall(230, 60, 230))
    # the rainbow pond west of the middle island, the star to the east
    cv.ellipse(80, 225, 50, 70, cloud_white)
    g.solid(cv, BLUE, 'ellipse', 80, 225, 44, 64)
    with cv.force():
        rainbow(cv, 78, 246, 24, band=3)
        for x0, y0 in ((136, 160), (136, 268), (404, 160), (404, 268)):
            d.flowerbed(cv, x0, y0, x0 + 100, y0 + 24)
    star(cv, 584, 234, 60, 26)
    postbox(cv, 390, 400)
    for x, y in ((270, 470), (370, 470), (220, 60), (420, 60)):
        flowerpot(cv, x, y)
    return cv


RAINBOW = [wall(236, 70, 70), wall(246, 150, 60), wall(246, 226, 80), wall(90, 200, 90),
           wall(70, 150, 230), wall(90, 90, 200), wall(160, 90, 200)]


def rainbow(cv, cx, cy, r, band=6):
    for i, c in enumerate(RAINBOW):
        rr = r - i * band
        for y in range(cy - rr, cy + 1):
            dy = cy - y
            for rad, col in ((rr, c),):
                t = rad * rad - dy * dy
                if t >= 0:
                    dx = int(t ** 0.5)
                    inner = (rad - band) ** 2 - dy * dy
                    ix = int(inner ** 0.5) if inner > 0 else -1
                    cv.span(cx - dx, cx - ix, y, col)
                    cv.span(cx + ix + 1, cx + dx + 1, y, col)


def cloud(cv, x, y, s, white, grey):
    for dx, dy, r in ((-s, 4, 0.7), (s, 4, 0.7), (0, -2, 1.0), (-s * 0.5, -s * 0.4, 0.7),
                      (s * 0.5, -s * 0.3, 0.6)):
        cv.ellipse(x + dx, y + dy + 3, s * r, s * r * 0.7, grey)
    for dx, dy, r in ((-s, 4, 0.7), (s, 4, 0.7), (0, -2, 1.0), (-s * 0.5, -s * 0.4, 0.7),
                      (s * 0.5, -s * 0.3, 0.6)):
        cv.ellipse(x + dx, y + dy, s * r, s * r * 0.7, white)


def star(cv, cx, cy, r_out, r_in):
    """A star with one point towards the west, so that a step east meets it at any row near its
    middle; the star is the yellow answer area."""
    pts = []
    for i in range(10):
        a = math.pi + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    cv.poly([(x + 3, y + 3) for x, y in pts], wall(200, 170, 60))
    g.solid(cv, YELLOW, 'poly', pts)
    with cv.force():
        cv.ellipse(cx + 4, cy - 6, 3, 4, wall(90, 70, 30))
        cv.ellipse(cx + 18, cy - 6, 3, 4, wall(90, 70, 30))
        cv.span(cx + 6, cx + 17, cy + 8, wall(200, 90, 60))


def postbox(cv, x, y):
    """1-3: the fairies' red post box beside the landing, which asks the question that opens the
    cloud path; its body is the red answer area, met by a step east at any row of the landing, so
    she can always ask again, however she came up."""
    cv.ellipse(x + 18, y, 20, 10, wall(170, 20, 30))
    g.solid(cv, RED, 'rect', x, y, x + 36, y + 74)
    with cv.force():
        cv.rect(x + 8, y + 10, x + 28, y + 13, wall(60, 20, 20))
        cv.rect(x + 10, y + 24, x + 26, y + 38, wall(246, 240, 230))
        cv.rect(x + 14, y + 28, x + 22, y + 30, wall(200, 40, 40))
        cv.rect(x + 6, y + 74, x + 30, y + 80, wall(90, 90, 100))


def flowerpot(cv, x, y):
    with cv.force():
        cv.poly([(x - 8, y - 8), (x + 8, y - 8), (x + 6, y + 4), (x - 6, y + 4)], wall(200, 110, 70))
        for dx, c in ((-4, d.PETALS[0]), (0, d.PETALS[1]), (4, d.PETALS[3])):
            cv.rect(x + dx, y - 16, x + dx + 1, y - 8, wall(60, 150, 60))
            cv.ellipse(x + dx, y - 17, 3, 3, c)


def fields():
    """1-9: the farm south of the village (the grid line's search wraps from y=1 down to y=9).
    The red barn door, and a field path (green, level 1) out to the yellow tractor."""
    cv = Canvas(W, H, d.GRASS, 19)
    d.grass(cv, base=wall(120, 180, 70), dark=wall(98, 156, 56), light=wall(146, 200, 92))
    g.dirt(cv, NS[0], 0, NS[1], 170)
    g.dirt(cv, 40, 170, 440, 330)                      # the farmyard
    g.solid(cv, GREEN, 'rect', 440, 236, 560, 316)     # field path, level 1
    g.edge(cv, NS[0], 0, NS[1], 170)
    g.edge(cv, 40, 170, 440, 330)
    # the field: rows of cabbages and carrots north and south of the field path
    soil = wall(140, 96, 60)
    for y0, y1 in ((150, 226), (326, 470)):
        cv.rect(446, y0, 640, y1, soil)
        for y in range(y0 + 8, y1 - 4, 16):
            cv.rect(446, y + 6, 640, y + 8, shade(soil, -30))
            for x in range(454, 636, 18):
                if y0 == 150:
                    cv.ellipse(x, y, 7, 6, wall(110, 190, 90))
                    cv.ellipse(x - 2, y - 2, 3, 2, wall(170, 226, 140))
                else:
                    cv.poly([(x - 3, y), (x + 3, y), (x, y + 7)], wall(246, 140, 40))
                    cv.rect(x - 2, y - 6, x + 2, y, wall(60, 170, 60))
    for y0, y1 in ((226, 236), (316, 326)):
        d.verge(cv, 444, y0, 560, y1, 190 + y0, n=24)
        d.rail_fence(cv, 446, 560, y1 - 1)
    # the barn; its door is the red answer area
    barn = wall(176, 48, 40)
    cv.rect(40, 60, 232, 170, barn)
    for x in range(44, 232, 12):
        cv.rect(x, 60, x + 1, 170, shade(barn, -30))
    cv.poly([(28, 64), (244, 64), (200, 14), (72, 14)], wall(110, 80, 70))
    cv.poly([(34, 60), (238, 60), (198, 18), (74, 18)], wall(150, 110, 96))
    cv.rect(96, 106, 196, 170, wall(240, 236, 226))
    g.solid(cv, RED, 'rect', 100, 110, 192, 170)
    with cv.force():
        # the braces stop short of the post's foot, so each leaf stays one red area that the
        # step up to the door meets
        cv.line(100, 110, 137, 158, wall(240, 236, 226), 3)
        cv.line(192, 110, 155, 158, wall(240, 236, 226), 3)
        cv.rect(145, 110, 147, 170, wall(240, 236, 226))
    d.window(cv, 124, 72, 44, 22)
    # the yellow tractor at the end of the field path
    tractor(cv, 560, 200)
    # the duck pond, the scarecrow, sunflowers, fences
    cv.ellipse(150, 410, 100, 48, d.ROCK_LIGHT)
    cv.ellipse(150, 410, 96, 44, d.WATER)
    d.water(cv, 54, 366, 246, 454)
    for x, y in ((120, 400), (180, 420)):
        duck(cv, x, y)
    d.fence(cv, 30, 440, 344)
    d.vfence(cv, 30, 170, 340)
    for x in range(364, 440, 22):
        sunflower(cv, x, 390 + (x * 7) % 20)
    duck_lane(cv)
    scarecrow(cv, 560, 420)
    for x, y, r in ((20, 40, 14), (250, 40, 12), (400, 60, 16), (480, 90, 14), (600, 40, 18),
                    (20, 470, 12), (420, 470, 12)):
        d.tree(cv, x, y, r)
    return cv


def duck_lane(cv):
    """1-9: a lane from the farmyard through a gate in the fence down past the duck pond, to the
    spot where a map opened by the menu places her (her feet on row 431, columns 288 to 336)."""
    g.dirt(cv, 280, 330, 344, 452)
    g.edge(cv, 280, 330, 344, 452)
    for x in (270, 346):
        cv.rect(x, 322, x + 8, 348, d.WOOD_DARK)
        cv.rect(x + 1, 322, x + 3, 347, shade(d.WOOD_DARK, 40))
        cv.rect(x - 1, 319, x + 9, 323, shade(d.WOOD_DARK, -20))
    d.verge(cv, 254, 350, 278, 470, 193)
    d.verge(cv, 348, 350, 360, 470, 194, n=20)


def tractor(cv, x, y):
    """Body, bonnet and cabin are the yellow answer area; wheels and exhaust are walls."""
    g.solid(cv, YELLOW, 'rect', x, y + 20, x + 70, y + 120)
    with cv.force():
        cv.rect(x + 36, y, x + 70, y + 20, wall(90, 90, 100))
        cv.rect(x + 40, y + 4, x + 66, y + 18, wall(170, 210, 240))
        cv.rect(x + 8, y + 2, x + 12, y + 20, wall(80, 80, 80))
        # the mudguard over the big wheel fills the body's corner behind it, which no step meets
        cv.rect(x + 30, y + 98, x + 70, y + 120, wall(60, 60, 66))
        for wy, r in ((y + 104, 18), (y + 36, 12)):
            cv.ellipse(x + 52 if wy > y + 50 else x + 20, wy, r, r, wall(40, 40, 44))
            cv.ellipse(x + 52 if wy > y + 50 else x + 20, wy, r * 0.4, r * 0.4, wall(200, 180, 60))
        cv.rect(x + 4, y + 60, x + 30, y + 64, wall(200, 170, 0))


def duck(cv, x, y):
    with cv.force():
        cv.ellipse(x, y, 10, 6, wall(250, 250, 246))
        cv.ellipse(x + 8, y - 6, 5, 5, wall(250, 250, 246))
        cv.poly([(x + 12, y - 7), (x + 18, y - 5), (x + 12, y - 3)], wall(246, 160, 40))
        cv.put(x + 9, y - 7, wall(20, 20, 20))


def sunflower(cv, x, y):
    cv.rect(x - 1, y - 10, x + 2, y + 16, wall(60, 150, 50))
    cv.ellipse(x + 5, y + 6, 5, 2, wall(70, 160, 60))
    cv.ellipse(x, y - 14, 9, 9, wall(250, 200, 30))
    cv.ellipse(x, y - 14, 4, 4, wall(120, 70, 30))


def scarecrow(cv, x, y):
    cv.rect(x - 2, y - 30, x + 2, y + 16, d.WOOD_DARK)
    cv.rect(x - 22, y - 22, x + 22, y - 18, d.WOOD_DARK)
    cv.rect(x - 10, y - 24, x + 10, y, wall(70, 110, 190))
    cv.ellipse(x, y - 34, 8, 8, wall(240, 220, 170))
    cv.poly([(x - 14, y - 38), (x + 14, y - 38), (x, y - 52)], wall(200, 160, 80))

"""The digit strip: eleven 26 x 26 pictures of small things that stand for the numerals.

0 a doughnut, 1 a pencil, 2 a pair of cherries, 3 a skewer of three dumplings, 4 a four-leaf
clover, 5 a star with five points, 6 a die showing six, 7 a ladybird with seven spots, 8 a
snowman shaped like an 8, 9 a balloon on a string shaped like a 9. The cherries and the
dumplings also carry the kanji numeral (二, 三). Picture 10 repeats picture 0; the last column (x 286) is white.
"""

import math

from artlib.canvas import Canvas
from artlib.image import Image

SIZE = 26
WIDTH, HEIGHT = 287, 26
WHITE = (255, 255, 255)
INK = (40, 30, 30)
KANJI = (200, 30, 40)

FIXED_COLOURS = [WHITE, INK, KANJI, (0, 0, 0)]


def fixed(colour):
    if colour not in FIXED_COLOURS:
        FIXED_COLOURS.append(colour)
    return colour


DOUGH, DOUGH_LINE = fixed((225, 160, 90)), fixed((140, 85, 40))
ICING = fixed((255, 150, 190))
WOOD, WOOD_LINE = fixed((255, 205, 60)), fixed((170, 120, 20))
LEAD = fixed((70, 70, 80))
PINK = fixed((255, 140, 160))
CHERRY, CHERRY_LINE = fixed((225, 30, 50)), fixed((130, 10, 25))
STEM = fixed((60, 130, 40))
LEAF, LEAF_LINE, LEAF_LIGHT = fixed((90, 190, 70)), fixed((30, 100, 30)), fixed((160, 230, 120))
DANGO_PINK, DANGO_WHITE, DANGO_GREEN = fixed((255, 170, 190)), fixed((250, 245, 235)), \
    fixed((150, 200, 100))
STICK = fixed((200, 150, 90))
STAR, STAR_LINE = fixed((255, 215, 40)), fixed((200, 130, 10))
DIE_LINE, DIE_PIP = fixed((90, 90, 110)), fixed((30, 30, 40))
BUG, BUG_LINE = fixed((230, 35, 35)), fixed((40, 20, 20))
SNOW, SNOW_LINE = fixed((245, 250, 255)), fixed((110, 140, 190))
CARROT = fixed((255, 140, 30))
SCARF = fixed((60, 110, 220))
BALLOON, BALLOON_LINE = fixed((70, 150, 240)), fixed((30, 70, 160))
GREY = fixed((150, 150, 160))


def kanji(c, n, x, y, w=7.0):
    """The kanji numerals 一 二 三 as strokes, top-left corner at (x, y)."""
    rows = {1: [0.5], 2: [0.15, 0.85], 3: [0.0, 0.45, 1.0]}[n]
    h = 5.0
    for k, t in enumerate(rows):
        shorter = 0.15 * w if (n > 1 and k < len(rows) - 1) else 0.0
        yy = y + t * h
        c.line([(x + shorter, yy), (x + w - shorter, yy - 0.3)], 2.6, WHITE)
    for k, t in enumerate(rows):
        shorter = 0.15 * w if (n > 1 and k < len(rows) - 1) else 0.0
        yy = y + t * h
        c.line([(x + shorter, yy), (x + w - shorter, yy - 0.3)], 1.4, KANJI)


def doughnut(c):
    c.oval(13, 13.5, 11, 10, DOUGH, DOUGH_LINE, 1.4)
    c.ellipse(13, 12.5, 9, 8, ICING)
    c.oval(13, 13.5, 4, 3.5, WHITE, DOUGH_LINE, 1.4)
    for x, y, a, col in ((7, 10, 30, (255, 255, 255)), (11, 6.5, -20, (80, 180, 255)),
                         (17, 7, 60, (255, 230, 60)), (19.5, 12, -40, (120, 200, 90)),
                         (16.5, 17.5, 20, (255, 255, 255)), (8.5, 16, -60, (255, 230, 60)),
                         (12.5, 19, 80, (80, 180, 255))):
        t = math.radians(a)
        c.line([(x - math.cos(t), y - math.sin(t)), (x + math.cos(t), y + math.sin(t))],
               1.2, col)


def pencil(c):
    x, h = 13, 4.3
    c.shape([(x - h, 6), (x + h, 6), (x + h, 18), (x, 25), (x - h, 18)], WOOD, WOOD_LINE, 1.2)
    c.shape([(x - h, 18), (x + h, 18), (x, 25)], (255, 225, 180), WOOD_LINE, 1.0)
    c.polygon([(x - 1.4, 22.3), (x + 1.4, 22.3), (x, 25)], LEAD)
    c.line([(x - 1.4, 7), (x - 1.4, 17.5)], 1.0, (255, 235, 140))
    c.line([(x + 1.5, 7), (x + 1.5, 17.5)], 1.0, WOOD_LINE)
    c.shape([(x - h, 1.5), (x + h, 1.5), (x + h, 6), (x - h, 6)], PINK, WOOD_LINE, 1.2)
    c.rect(x - h, 4.6, x + h, 6.4, GREY)


def cherries(c):
    c.curve([(9, 17), (10, 9), (16, 4)], 1.4, STEM)
    c.curve([(18, 18), (18, 10), (16, 4)], 1.4, STEM)
    c.shape([(16, 4), (21, 1.5), (24.5, 4), (20, 6.5)], LEAF, LEAF_LINE, 1.0)
    for x, y in ((8.5, 19), (18.5, 20)):
        c.oval(x, y, 5.2, 5, CHERRY, CHERRY_LINE, 1.2)
        c.circle(x - 1.8, y - 1.6, 1.3, (255, 190, 190))
    kanji(c, 2, 1.5, 2.5, 7.5)


def dango(c):
    c.line([(20.5, 3), (5, 24.5)], 1.8, STICK)
    for k, col in enumerate((DANGO_PINK, DANGO_WHITE, DANGO_GREEN)):
        x, y = 17.5 - 4.6 * k, 7 + 6.2 * k
        c.oval(x, y, 4.3, 4.3, col, (150, 100, 90), 1.1)
        c.circle(x - 1.3, y - 1.3, 1.0, WHITE)
    kanji(c, 3, 16.5, 17.5, 7.5)


def clover(c):
    c.curve([(13, 13), (14, 19), (18, 24.5)], 1.6, LEAF_LINE)
    for a in (-135, -45, 45, 135):
        t = math.radians(a)
        x, y = 13 + 5.2 * math.cos(t), 12 + 5.2 * math.sin(t)
        for da in (-30, 30):
            u = math.radians(a + da)
            c.oval(x + 1.6 * math.cos(u), y + 1.6 * math.sin(u), 3.3, 3.3, LEAF, LEAF_LINE, 1.1)
    for a in (-135, -45, 45, 135):
        t = math.radians(a)
        x, y = 13 + 5.2 * math.cos(t), 12 + 5.2 * math.sin(t)
        for da in (-30, 30):
            u = math.radians(a + da)
            c.circle(x + 1.6 * math.cos(u), y + 1.6 * math.sin(u), 2.5, LEAF)
        c.line([(13, 12), (x + 1.5 * math.cos(t), y + 1.5 * math.sin(t))], 0.9, LEAF_LIGHT)
    c.circle(13, 12, 1.2, LEAF_LIGHT)


def five_star(c):
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        r = 12 if i % 2 == 0 else 5.2
        pts.append((13 + r * math.cos(a), 14 + r * math.sin(a)))
    c.shape(pts, STAR, STAR_LINE, 1.3)
    for x in (10.5, 15.5):
        c.ellipse(x, 14, 0.9, 1.4, INK)
    c.arc(13, 15.5, 1.8, 1.3, 20, 160, 0.9, INK)


def die(c):
    pts = [(4, 3.5), (22, 3.5), (23.5, 5), (23.5, 22), (22, 23.5), (4, 23.5), (2.5, 22),
           (2.5, 5)]
    c.shape(pts, WHITE, DIE_LINE, 1.6)
    for x in (8, 18):
        for y in (8, 13.5, 19):
            c.circle(x, y, 2.1, DIE_PIP)


def ladybird(c):
    c.oval(13, 5.5, 5, 4, BUG_LINE, BUG_LINE, 1.0)
    for x in (9.5, 16.5):
        c.line([(x + (0.5 if x < 13 else -0.5), 3), (x - (1.5 if x < 13 else -1.5), 0.5)],
               1.0, BUG_LINE)
    c.oval(13, 15, 11, 9.5, BUG, BUG_LINE, 1.4)
    c.line([(13, 6.5), (13, 24)], 1.2, BUG_LINE)
    for x, y, r in ((13, 8.5, 2.0), (8, 11.5, 1.9), (18, 11.5, 1.9), (6.5, 17, 1.8),
                    (19.5, 17, 1.8), (10, 21, 1.7), (16, 21, 1.7)):
        c.circle(x, y, r, BUG_LINE)
    c.circle(10.5, 4.5, 1.0, WHITE)
    c.circle(15.5, 4.5, 1.0, WHITE)


def snowman(c):
    c.oval(13, 18.5, 8, 6.8, SNOW, SNOW_LINE, 1.3)
    c.oval(13, 7.5, 6, 5.6, SNOW, SNOW_LINE, 1.3)
    c.shape([(6.5, 11.3), (19.5, 11.3), (19, 14), (7, 14)], SCARF, (30, 60, 150), 1.0)
    c.shape([(16, 13.5), (19, 13.5), (20, 18), (17, 18)], SCARF, (30, 60, 150), 1.0)
    for x in (11, 15):
        c.circle(x, 6.5, 0.9, INK)
    c.polygon([(12.6, 8.2), (13.6, 8.2), (17, 9.3)], CARROT)
    for y in (17, 20.5):
        c.circle(13, y, 0.9, INK)


def balloon(c):
    c.curve([(13, 18), (9, 21), (17, 23), (12, 26)], 1.0, GREY)
    c.oval(13, 9.5, 8.5, 9, BALLOON, BALLOON_LINE, 1.3)
    c.polygon([(11.3, 19.8), (14.7, 19.8), (13, 17.5)], BALLOON_LINE)
    c.ellipse(10, 6, 2, 3, (200, 230, 255), angle=20)


PICTURES = [doughnut, pencil, cherries, dango, clover, five_star, die, ladybird, snowman,
            balloon]


def picture(d):
    c = Canvas(SIZE, SIZE, WHITE)
    PICTURES[d % 10](c)
    return c.image()


def build():
    strip = Image(WIDTH, HEIGHT, WHITE)
    pics = [picture(d) for d in range(10)]
    for d in range(11):
        strip.paste(pics[d % 10], SIZE * d, 0)
    return strip

"""The face strip: the fairy, seven faces of the girl and the frog's head, drawn in code.

Each portrait is 95 x 150 and covers the whole status panel. They are stacked at y 0, 150, ...,
1050 in this order: fairy, smiling with closed eyes, frowning, in tears, laughing, puzzled,
singing, asleep. The frog's head, 42 x 37, is at (0, 1200). Everything else is white.
"""

import math

from artlib.canvas import Canvas
from artlib.image import Image
from artlib.palettes import HAIR, HAIR_SHINE, SKIN, SKIN_SHADE

WIDTH, HEIGHT = 95, 1240
PANEL_W, PANEL_H = 95, 150
FROG_W, FROG_H = 42, 37
CX = PANEL_W / 2.0

WHITE = (255, 255, 255)
BLUSH = (255, 165, 175)
LINE = (70, 34, 24)          # outlines of skin and hair
RIBBON = (230, 40, 60)
RIBBON_DARK = (150, 20, 40)
DRESS = (55, 95, 225)
DRESS_DARK = (30, 50, 150)
EYE = (45, 70, 160)
EYE_LIGHT = (110, 160, 240)
PUPIL = (25, 20, 45)
MOUTH = (190, 50, 65)
TONGUE = (255, 130, 145)
TEAR = (150, 210, 255)
TEAR_LINE = (70, 140, 220)
YELLOW = (255, 220, 60)
STAR_LINE = (220, 150, 20)
GREY = (120, 120, 130)
SILVER = (200, 205, 215)
DARK = (40, 40, 50)
NAVY = (30, 35, 90)
NOTE = (220, 60, 140)
QUESTION = (120, 60, 190)

FIXED_COLOURS = [WHITE, SKIN, SKIN_SHADE, BLUSH, HAIR, HAIR_SHINE, LINE, RIBBON, RIBBON_DARK,
                 DRESS, DRESS_DARK, EYE, EYE_LIGHT, PUPIL, MOUTH, TONGUE, TEAR, TEAR_LINE,
                 YELLOW, STAR_LINE, GREY, SILVER, DARK, NAVY, NOTE, QUESTION, (0, 0, 0)]

EYE_L, EYE_R, EYE_Y = 33.5, 61.5, 82.0


def mirror_x(points):
    return [(PANEL_W - x, y) for x, y in points]


# -- little things ---------------------------------------------------------------------------

def sparkle(c, x, y, r, colour=WHITE):
    """A four-pointed twinkle."""
    t = r * 0.28
    c.polygon([(x, y - r), (x + t, y - t), (x + r, y), (x + t, y + t),
               (x, y + r), (x - t, y + t), (x - r, y), (x - t, y - t)], colour)


def star(c, x, y, r, fill=YELLOW, outline=STAR_LINE, width=1.2, turn=-90):
    pts = []
    for i in range(10):
        a = math.radians(turn + 36 * i)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.shape(pts, fill, outline, width)


def note(c, x, y, size, colour=NOTE):
    """An eighth note; (x, y) is the centre of its head."""
    c.ellipse(x, y, size * 0.55, size * 0.4, colour, angle=-25)
    top = y - size * 2.0
    c.line([(x + size * 0.45, y - size * 0.1), (x + size * 0.45, top)], size * 0.22, colour)
    c.curve([(x + size * 0.45, top), (x + size * 1.0, top + size * 0.4),
             (x + size * 1.1, top + size * 1.0)], size * 0.22, colour)


def heart(c, x, y, r, colour):
    c.circle(x - r * 0.5, y, r * 0.55, colour)
    c.circle(x + r * 0.5, y, r * 0.55, colour)
    c.polygon([(x - r * 1.02, y + r * 0.15), (x + r * 1.02, y + r * 0.15), (x, y + r * 1.2)],
              colour)


def drop(c, x, y, r, fill=TEAR, outline=TEAR_LINE):
    """A drop with its point upwards; (x, y) is the centre of the round part."""
    pts = [(x, y - r * 2.1)] + Canvas.arc_points(x, y, r, r, -30, 210, 16)
    c.shape(pts, fill, outline, 1.0)
    c.circle(x - r * 0.35, y - r * 0.2, r * 0.28, WHITE)


def bow(c, x, y, s, fill=RIBBON, dark=RIBBON_DARK):
    """A ribbon bow centred on (x, y); s is half its width."""
    left = [(x, y), (x - s, y - s * 0.75), (x - s * 1.05, y + s * 0.7)]
    right = [(x, y), (x + s, y - s * 0.75), (x + s * 1.05, y + s * 0.7)]
    for pts in (left, right):
        c.shape(pts, fill, dark, 1.6)
    c.line([(x - s * 0.55, y - s * 0.2), (x - s * 0.75, y + s * 0.25)], 1.0, dark)
    c.line([(x + s * 0.55, y - s * 0.2), (x + s * 0.75, y + s * 0.25)], 1.0, dark)
    c.oval(x, y, s * 0.32, s * 0.38, fill, dark, 1.4)


# -- the girl ----------------------------------------------------------------------------------

def hair_back(c):
    # Twin tails first: they hang behind everything else.
    for flip in (False, True):
        pts = (Canvas.bezier_points((17, 40), (-4, 70), (2, 110), (11, 138), steps=16)
               + Canvas.bezier_points((11, 138), (20, 112), (25, 80), (26, 46), steps=16))
        if flip:
            pts = mirror_x(pts)
        c.shape(pts, HAIR, LINE, 1.6)
        strand = Canvas.bezier_points((16, 50), (6, 80), (9, 110), (12, 128), steps=12)
        c.line(mirror_x(strand) if flip else strand, 1.0, LINE)
    c.oval(CX, 70, 39, 41, HAIR, LINE, 1.8)


def body(c):
    c.rect(CX - 7.5, 98, CX + 7.5, 126, SKIN)
    c.line([(CX - 7.5, 98), (CX - 7.5, 122)], 1.4, LINE)
    c.line([(CX + 7.5, 98), (CX + 7.5, 122)], 1.4, LINE)
    c.ellipse(CX, 108, 8, 6, SKIN_SHADE)
    c.oval(CX, 154, 40, 33, DRESS, DRESS_DARK, 1.8)
    c.oval(CX - 9.5, 124, 11, 6.5, WHITE, DRESS_DARK, 1.4, angle=14)
    c.oval(CX + 9.5, 124, 11, 6.5, WHITE, DRESS_DARK, 1.4, angle=-14)
    bow(c, CX, 125, 6.5)


def face(c):
    c.oval(CX, 80, 30.5, 28, SKIN, LINE, 1.6)


def bangs(c):
    # Hair over the forehead with a zigzag edge, and two locks along the cheeks.
    valleys = [(14, 64), (23, 59), (35, 58), (47, 57), (59, 58), (71, 59), (81, 64)]
    tips = [(18.5, 71), (28.5, 72), (41, 70), (53.5, 70), (66, 72), (76.5, 71)]
    edge = [valleys[0]]
    for (v0, t, v1) in zip(valleys, tips, valleys[1:]):
        edge += Canvas.bezier_points(v0, (t[0] - 1.5, t[1] - 6), t, steps=6)[1:]
        edge += Canvas.bezier_points(t, (t[0] + 1.5, t[1] - 6), v1, steps=6)[1:]
    top = Canvas.arc_points(CX, 70, 36, 40, -8, -172, 28)
    shapes = [edge + top]
    lock = Canvas.bezier_points((14, 62), (13, 84), (15, 100), (21, 108), steps=10) + \
        Canvas.bezier_points((21, 108), (21, 92), (22, 76), (25, 64), steps=10)
    shapes.append(lock)
    shapes.append(mirror_x(lock))
    for pts in shapes:
        c.line(pts, 1.8, LINE, closed=True)
    for pts in shapes:
        c.polygon(pts, HAIR)
    c.arc(CX, 66, 28, 26, 200, 240, 3.2, HAIR_SHINE)
    c.arc(CX, 66, 28, 26, 250, 262, 3.2, HAIR_SHINE)
    bow(c, 15, 40, 10)
    bow(c, PANEL_W - 15, 40, 10)


def blush(c, strong=False):
    for x in (23.5, 71.5):
        c.ellipse(x, 93, 6.5, 3.6, BLUSH)
        if strong:
            for dx in (-3, 0, 3):
                c.line([(x + dx + 1, 91), (x + dx - 1, 95)], 0.9, MOUTH)


def girl(c, eyes, mouth, brows=None, blush_strong=False):
    hair_back(c)
    body(c)
    face(c)
    blush(c, blush_strong)
    for x in (EYE_L, EYE_R):
        eyes(c, x, EYE_Y, x < CX)
    c.line([(CX - 0.6, 89.5), (CX + 0.6, 90.2)], 1.2, SKIN_SHADE)
    mouth(c)
    bangs(c)
    if brows:
        brows(c)


# -- eyes --------------------------------------------------------------------------------------

def eyes_open(c, x, y, left, look=(0.0, 0.0), lid=0.0):
    """Big round eyes. look shifts the pupils; lid > 0 lowers a flat, slanted upper lid."""
    c.oval(x, y, 7, 9, EYE, PUPIL, 1.6)
    c.ellipse(x + look[0], y + 3 + look[1], 4.8, 4.2, EYE_LIGHT)
    c.ellipse(x + look[0], y + 0.5 + look[1], 3.2, 4.2, PUPIL)
    c.circle(x - 2.6 + look[0], y - 3.3 + look[1], 2.2, WHITE)
    c.circle(x + 2.4 + look[0], y + 3.6 + look[1], 1.0, WHITE)
    outer = -1 if left else 1
    if lid > 0:
        inner_y = y - 9 + lid + 3
        outer_y = y - 9 + lid - 1
        xi, xo = x - outer * 9, x + outer * 9
        c.polygon([(xi, y - 13), (xo, y - 13), (xo, outer_y), (xi, inner_y)], SKIN)
        c.line([(xi + outer * 1.5, inner_y), (xo - outer * 0.5, outer_y)], 2.4, PUPIL)
    else:
        c.arc(x, y + 0.5, 7.6, 9.4, 200, 340, 2.4, PUPIL)
        c.line([(x + outer * 6.8, y - 4.5), (x + outer * 9.5, y - 7)], 1.8, PUPIL)


def eyes_happy(c, x, y, left):
    """Closed in a smile: an arch."""
    c.arc(x, y + 4, 7.5, 7, 195, 345, 2.6, PUPIL)


def eyes_squeeze(c, x, y, left):
    """Laughing hard: > and <."""
    d = 1 if left else -1
    c.line([(x - d * 6, y - 5), (x + d * 5, y), (x - d * 6, y + 5)], 2.6, PUPIL)


def eyes_asleep(c, x, y, left):
    """Closed and relaxed: a hanging arc with lashes."""
    c.arc(x, y - 1, 7.5, 5, 20, 160, 2.4, PUPIL)
    outer = -1 if left else 1
    c.line([(x + outer * 6.5, y + 1.5), (x + outer * 8.5, y + 3.5)], 1.4, PUPIL)


def eyes_tears(c, x, y, left):
    eyes_open(c, x, y, left, look=(0, 1.0))
    c.circle(x + 2.5, y - 1.5, 1.5, WHITE)
    c.ellipse(x, y + 7.5, 7.5, 2.6, TEAR)
    c.line(Canvas.arc_points(x, y + 6.5, 7.5, 3, 10, 170, 10), 1.0, TEAR_LINE)


def eyes_frown(c, x, y, left):
    eyes_open(c, x, y, left, look=(0, 1.2), lid=5.5)


def eyes_puzzled(c, x, y, left):
    eyes_open(c, x, y, left, look=(1.4, -1.6))


# -- mouths ------------------------------------------------------------------------------------

def mouth_smile_open(c):
    pts = [(CX - 6, 97)] + Canvas.arc_points(CX, 97, 6, 6, 0, 180, 14)
    c.shape(pts, MOUTH, LINE, 1.4)
    c.ellipse(CX, 101.5, 3.6, 1.8, TONGUE)


def mouth_frown(c):
    c.arc(CX, 103, 6, 4.5, 200, 340, 1.8, LINE)


def mouth_cry(c):
    pts = [(CX - 6.5, 100), (CX - 3.5, 97.5), (CX, 99), (CX + 3.5, 97.5), (CX + 6.5, 100),
           (CX + 4, 104), (CX - 4, 104)]
    c.shape(pts, MOUTH, LINE, 1.3)
    c.ellipse(CX, 103, 3, 1.2, TONGUE)


def mouth_laugh(c):
    pts = [(CX - 10, 95)] + Canvas.arc_points(CX, 95, 10, 11, 0, 180, 20)
    c.shape(pts, MOUTH, LINE, 1.5)
    c.ellipse(CX, 102.5, 6, 3.3, TONGUE)
    c.rect(CX - 7, 95.6, CX + 7, 97.3, WHITE)


def mouth_wavy(c):
    pts = [(CX - 6, 99), (CX - 3, 97.5), (CX, 99.5), (CX + 3, 97.5), (CX + 6, 99)]
    c.line(pts, 1.6, LINE)


def mouth_o(c):
    c.oval(CX, 100, 4.3, 5.2, MOUTH, LINE, 1.4)
    c.ellipse(CX, 102.5, 2.6, 1.6, TONGUE)


def mouth_small(c):
    c.oval(CX, 99.5, 2.2, 1.8, MOUTH, LINE, 1.0)


# -- brows -------------------------------------------------------------------------------------

def brows_angry(c):
    c.line([(24, 62), (40, 69)], 2.8, LINE)
    c.line([(PANEL_W - 24, 62), (PANEL_W - 40, 69)], 2.8, LINE)


def brows_worried(c):
    c.line([(25, 68), (39, 62)], 2.4, LINE)
    c.line([(PANEL_W - 25, 68), (PANEL_W - 39, 62)], 2.4, LINE)


def brows_puzzled(c):
    c.line([(EYE_L - 7, 69), (EYE_L + 6, 70)], 2.2, LINE)
    c.arc(EYE_R, 66, 8, 5, 200, 340, 2.2, LINE)


# -- the portraits -----------------------------------------------------------------------------

def portrait_smiling():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((255, 250, 215), (255, 215, 225))
    for x, y, r in ((12, 14, 5), (84, 18, 4), (80, 100, 3.5), (10, 112, 3)):
        sparkle(c, x, y, r, YELLOW)
    girl(c, eyes_happy, mouth_smile_open)
    note(c, 85, 70, 4.0, NOTE)
    return c.image()


def portrait_frowning():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((255, 220, 190), (255, 180, 160))
    girl(c, eyes_frown, mouth_frown, brows_angry)
    # A cross of swollen veins, the comic sign of anger.
    for a in (45, 135, 225, 315):
        t = math.radians(a)
        x, y = 68 + 8 * math.cos(t), 14 + 8 * math.sin(t)
        c.arc(x, y, 5, 5, a + 130, a + 230, 3.4, (220, 30, 40))
    for x, y in ((11, 75), (84, 80)):
        c.line([(x, y), (x, y + 5)], 1.6, LINE)
    return c.image()


def portrait_tears():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((215, 235, 255), (170, 200, 245))
    girl(c, eyes_tears, mouth_cry, brows_worried)
    for x, sign in ((EYE_L - 2, -1), (EYE_R + 2, 1)):
        stream = Canvas.bezier_points((x, 90), (x + sign * 1.5, 100), (x + sign * 3, 110), steps=8)
        c.line(stream, 3.4, TEAR_LINE)
        c.line(stream, 2.0, TEAR)
        drop(c, x + sign * 4, 118, 2.6)
    drop(c, 11, 30, 3.2)
    drop(c, 84, 26, 2.6)
    return c.image()


def portrait_laughing():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((255, 225, 240), (255, 195, 215))
    for x, y, r in ((10, 16, 5), (85, 12, 5.5), (86, 104, 4), (8, 104, 4)):
        sparkle(c, x, y, r, YELLOW)
    heart(c, 84, 70, 4, (255, 90, 130))
    heart(c, 10, 66, 3.3, (255, 90, 130))
    girl(c, eyes_squeeze, mouth_laugh, blush_strong=True)
    return c.image()


def portrait_puzzled():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((235, 225, 255), (210, 200, 245))
    girl(c, eyes_puzzled, mouth_wavy, brows_puzzled)
    # The question mark above her head, to the right.
    q = Canvas.arc_points(66, 9, 6, 5.5, 180, 400, 18) + \
        Canvas.bezier_points((71.6, 11), (66, 14), (65.5, 16.5), (65.5, 20), steps=6)
    c.line(q, 5.4, WHITE)
    c.circle(65.5, 25.5, 3.6, WHITE)
    c.line(q, 3.4, QUESTION)
    c.circle(65.5, 25.5, 2.3, QUESTION)
    drop(c, 13, 84, 3.0)
    return c.image()


def portrait_singing():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((255, 240, 200), (255, 205, 235))
    sparkle(c, 12, 100, 4, YELLOW)
    girl(c, eyes_happy, mouth_o)
    note(c, 10, 24, 4.5, NOTE)
    note(c, 62, 16, 5.0, (90, 90, 220))
    note(c, 82, 66, 4.0, (40, 160, 90))
    # The microphone, held up from below.
    c.line([(57, 150), (51, 117)], 6.5, DARK)
    c.line([(57, 150), (51, 117)], 4.2, GREY)
    c.oval(58.5, 136, 6.5, 7.5, SKIN, LINE, 1.4, angle=-10)
    for k in range(3):
        c.line([(53.5, 130 + 4 * k), (58, 130.5 + 4 * k)], 1.0, LINE)
    c.oval(50.2, 112, 6.8, 6.8, SILVER, DARK, 1.6)
    for k in (-3, 0, 3):
        c.line([(45 + abs(k) * 0.3, 112 + k), (55.4 - abs(k) * 0.3, 112 + k)], 0.8, GREY)
        c.line([(50.2 + k, 106.5 + abs(k) * 0.3), (50.2 + k, 117.5 - abs(k) * 0.3)], 0.8, GREY)
    c.circle(48, 109.5, 1.6, WHITE)
    return c.image()


def portrait_asleep():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((40, 50, 120), (90, 80, 160))
    for x, y, r in ((40, 10, 2.5), (30, 22, 1.8), (88, 44, 2.2), (8, 60, 1.8), (86, 120, 2.0),
                    (10, 130, 2.2)):
        sparkle(c, x, y, r, (255, 245, 180))
    c.circle(16, 16, 8, (255, 235, 140))
    c.circle(20, 13, 7, (40, 50, 120))
    girl(c, eyes_asleep, mouth_small)
    # A bubble at her nose and the letters of her snoring.
    c.oval(57, 93, 5, 5, (220, 240, 255), (150, 190, 240), 1.0)
    c.circle(55.5, 91.5, 1.3, WHITE)
    for x, y, s, w in ((58, 24, 3.5, 1.8), (69, 15, 4.5, 2.2), (82, 7, 5.5, 2.6)):
        z = [(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s)]
        c.line(z, w + 2, NAVY)
        c.line(z, w, WHITE)
    return c.image()


def portrait_fairy():
    c = Canvas(PANEL_W, PANEL_H)
    c.vertical_gradient((225, 245, 255), (215, 250, 215))
    for x, y, r in ((12, 20, 4), (84, 100, 3.5), (14, 120, 3), (70, 136, 2.5), (24, 80, 2.5)):
        sparkle(c, x, y, r, YELLOW)
    wing, wing_line, wing_light = (190, 235, 255), (90, 160, 220), (240, 252, 255)
    for sx in (-1, 1):
        c.oval(CX + sx * 18, 66, 13, 21, wing, wing_line, 1.4, angle=sx * 35)
        c.ellipse(CX + sx * 20, 61, 6, 11, wing_light, angle=sx * 35)
        c.oval(CX + sx * 15, 95, 8, 13, wing, wing_line, 1.4, angle=-sx * 30)
        c.ellipse(CX + sx * 16, 96, 3.5, 7, wing_light, angle=-sx * 30)
    skin_line = (200, 130, 110)
    gold, gold_line = (255, 215, 90), (190, 135, 40)
    pink, pink_line = (255, 160, 200), (210, 80, 140)
    # Legs and little shoes.
    for x0, x1 in ((44, 41), (51, 54)):
        c.line([(x0, 104), (x1, 126)], 3.6, skin_line)
        c.line([(x0, 104), (x1, 126)], 2.0, SKIN)
        c.oval(x1 + (1 if x1 > CX else -1), 127.5, 3, 2, pink, pink_line, 1.0)
    # Petal skirt and bodice.
    petals = []
    for k in range(5):
        ax = CX - 14 + 7 * k
        petals.append([(CX + (ax - CX) * 0.3, 82), (ax - 6, 100), (ax, 108), (ax + 6, 100)])
    for pts in petals:
        c.shape(pts, pink, pink_line, 1.2)
    c.shape([(CX - 6, 72), (CX + 6, 72), (CX + 7, 86), (CX - 7, 86)], pink, pink_line, 1.2)
    # Arms: one waves a wand with a star.
    c.line([(CX - 6, 74), (CX - 14, 86), (CX - 10, 92)], 3.4, skin_line)
    c.line([(CX - 6, 74), (CX - 14, 86), (CX - 10, 92)], 1.8, SKIN)
    c.line([(CX + 6, 74), (CX + 14, 66), (CX + 19, 58)], 3.4, skin_line)
    c.line([(CX + 6, 74), (CX + 14, 66), (CX + 19, 58)], 1.8, SKIN)
    c.line([(CX + 18, 60), (CX + 26, 30)], 1.8, gold_line)
    star(c, CX + 27, 26, 7.5)
    for x, y, r in ((CX + 35, 36, 2.2), (CX + 33, 16, 1.8), (CX + 19, 18, 1.6)):
        sparkle(c, x, y, r, YELLOW)
    # Head.
    c.oval(CX, 52, 17, 16, gold, gold_line, 1.4)
    c.oval(CX, 56, 12.5, 12, SKIN, skin_line, 1.2)
    for sx in (-1, 1):
        c.shape([(CX + sx * 11, 55), (CX + sx * 17, 49), (CX + sx * 13, 60)], SKIN, skin_line,
                1.0)
    edge = [(CX - 14, 54), (CX - 10, 50), (CX - 7, 56), (CX - 3, 49), (CX, 54), (CX + 3, 49),
            (CX + 7, 56), (CX + 10, 50), (CX + 14, 54)]
    top = Canvas.arc_points(CX, 52, 16.3, 15.3, -10, -170, 16)
    c.line(edge + top, 1.4, gold_line, closed=True)
    c.polygon(edge + top, gold)
    c.arc(CX, 50, 11, 10, 205, 250, 2.0, (255, 245, 190))
    for x, col in ((CX - 9, (255, 120, 160)), (CX, (255, 255, 255)), (CX + 9, (255, 200, 60))):
        for k in range(5):
            a = math.radians(72 * k - 90)
            c.circle(x + 2.2 * math.cos(a), 37.5 + 2.2 * math.sin(a), 1.6, col)
        c.circle(x, 37.5, 1.2, (255, 220, 60))
    for x in (CX - 5, CX + 5):
        c.oval(x, 58, 2.6, 3.4, (40, 140, 90), PUPIL, 1.0)
        c.circle(x - 1, 56.8, 1.0, WHITE)
    c.ellipse(CX - 8.5, 62, 2.4, 1.4, BLUSH)
    c.ellipse(CX + 8.5, 62, 2.4, 1.4, BLUSH)
    c.arc(CX, 63, 2.4, 1.8, 20, 160, 1.1, MOUTH)
    return c.image()


FROG_GREEN, FROG_LIGHT, FROG_LINE = (110, 200, 80), (180, 235, 140), (35, 100, 35)


def _blends(a, b):
    return [tuple(round(a[k] + (b[k] - a[k]) * t) for k in range(3)) for t in (0.25, 0.5, 0.75)]


# The frog sits on white and is small: give its soft edges colours of their own.
FIXED_COLOURS += [FROG_GREEN, FROG_LIGHT, FROG_LINE] + _blends(FROG_LINE, WHITE) + \
    _blends(FROG_LINE, FROG_GREEN)


def frog_head():
    c = Canvas(FROG_W, FROG_H)
    green, light, line = FROG_GREEN, FROG_LIGHT, FROG_LINE
    cx = FROG_W / 2.0
    for x in (cx - 10, cx + 10):
        c.oval(x, 10.5, 8, 8, green, line, 1.4)
    c.oval(cx, 23, 19.5, 12.5, green, line, 1.4)
    for x in (cx - 10, cx + 10):
        c.ellipse(x, 10.5, 7.2, 7.2, green)
        c.oval(x, 10.5, 5.2, 5.2, WHITE, line, 1.0)
        c.circle(x + 0.8, 11, 2.8, PUPIL)
        c.circle(x - 0.4, 9.6, 1.0, WHITE)
    c.ellipse(cx, 28, 12, 5, light)
    c.arc(cx, 20.5, 13, 8.5, 25, 155, 1.6, line)
    c.ellipse(cx - 13.5, 24.5, 3.2, 2, BLUSH)
    c.ellipse(cx + 13.5, 24.5, 3.2, 2, BLUSH)
    c.circle(cx - 2.5, 18.5, 0.8, line)
    c.circle(cx + 2.5, 18.5, 0.8, line)
    return c.image()


PORTRAITS = [portrait_fairy, portrait_smiling, portrait_frowning, portrait_tears,
             portrait_laughing, portrait_puzzled, portrait_singing, portrait_asleep]
FROG_AT = (0, 1200)


def build():
    strip = Image(WIDTH, HEIGHT, WHITE)
    for k, draw in enumerate(PORTRAITS):
        picture = draw()
        assert all(p is not None for row in picture.rows for p in row)
        strip.paste(picture, 0, PANEL_H * k)
    frog = frog_head()
    white = Image(FROG_W, FROG_H, WHITE)
    white.paste(frog, 0, 0)
    strip.paste(white, *FROG_AT)
    return strip

"""The sprite sheet: the girl walking in four directions, with mask cells and the foot shadow.

Her pixel maps are in sprites/*.txt (front, back and right; the left-facing row is the
right-facing one mirrored). Each pose is a body map with the head map drawn over it.

Her colours are the portraits': the sheet has a 16-colour palette of its own (SPRITE16), the
standard one with four colours she never wears replaced by the portraits' skin and hair, so that
she is drawn in flat colours with no dither.

Sheet layout: row y 0 from behind, 100 looking right, 200 from the front, 300 looking left. In
each row the figure cells of the two stepping poses and the standing pose are at x 0, 100 and 200
(48 x 100 each) and their mask cells at x 50, 150 and 250. The shadow mask is at (300, 66).

The game composes her as (scene OR mask) AND figure, so a figure cell is white where she is not
and its mask cell black there; where she is, the mask is white, which keeps every colour bit of
the figure (opaque white included).
"""

import os

from artlib import pixmap
from artlib.image import Image
from artlib.palettes import SPRITE16, VGA16

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, 'sprites')

WIDTH, HEIGHT = 350, 400
CELL_W, CELL_H = 48, 100
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
SHADOW_X, SHADOW_Y, SHADOW_W, SHADOW_H = 300, 66, 48, 16
SHADOW_OUTLINE = VGA16[8]  # grey

# Pose cells: which maps make each pose, where they go in the cell, and whether the body is
# mirrored. The head is always drawn last, over the body.
HEAD_AT = (4, 4)
POSES = {
    # view: (file, body offset, [step 1, step 2, standing] as (body map, mirrored))
    'back': ('back.txt', (0, 31),
             [('body-step', False), ('body-step', True), ('body-stand', False)]),
    'right': ('right.txt', (0, 32),
              [('body-a', False), ('body-b', False), ('body-stand', False)]),
    'front': ('front.txt', (0, 31),
              [('body-step', False), ('body-step', True), ('body-stand', False)]),
}
ROWS = [('back', False), ('right', False), ('front', False), ('right', True)]


def load_legend():
    legend, _ = pixmap.read(os.path.join(SOURCES, 'legend.txt'))
    return legend


def pose_cells():
    """Returns the 4 x 3 cells (rows of the sheet, poses) as images with None where she is not."""
    legend = load_legend()
    views = {}
    for view, (name, body_at, poses) in POSES.items():
        _, maps = pixmap.read(os.path.join(SOURCES, name), legend)
        head = pixmap.to_image(maps['head'], legend)
        cells = []
        for body_name, mirrored in poses:
            body = pixmap.to_image(maps[body_name], legend, CELL_W)
            if mirrored:
                body = body.mirrored()
            cell = Image(CELL_W, CELL_H, None)
            cell.paste(body, *body_at)
            cell.paste(head, *HEAD_AT)
            # Dithered colours repeat over the whole cell, so that her hair and skin keep one
            # pattern from pose to pose and where the head meets the body.
            cells.append(pixmap.resolve(cell))
        views[view] = cells
    return [[c.mirrored() if mirrored else c for c in views[view]] for view, mirrored in ROWS]


def figure_and_mask(cell):
    figure = Image(CELL_W, CELL_H, WHITE)
    mask = Image(CELL_W, CELL_H, BLACK)
    for y in range(CELL_H):
        for x in range(CELL_W):
            c = cell.rows[y][x]
            if c is not None:
                figure.rows[y][x] = c
                mask.rows[y][x] = WHITE
    return figure, mask


def shadow_mask():
    """An ellipse under her feet: black inside, a grey rim, white outside."""
    img = Image(SHADOW_W, SHADOW_H, WHITE)
    cx, cy, rx, ry = 24.0, 6.5, 14.5, 5.0
    inside = [[((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1
               for x in range(SHADOW_W)] for y in range(SHADOW_H)]
    for y in range(SHADOW_H):
        for x in range(SHADOW_W):
            if not inside[y][x]:
                continue
            edge = any(not (0 <= x + dx < SHADOW_W and 0 <= y + dy < SHADOW_H)
                       or not inside[y + dy][x + dx]
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            img.rows[y][x] = SHADOW_OUTLINE if edge else BLACK
    return img


def build():
    sheet = Image(WIDTH, HEIGHT, WHITE)
    for r, cells in enumerate(pose_cells()):
        for p, cell in enumerate(cells):
            figure, mask = figure_and_mask(cell)
            sheet.paste(figure, 100 * p, 100 * r)
            sheet.paste(mask, 100 * p + 50, 100 * r)
    sheet.paste(shadow_mask(), SHADOW_X, SHADOW_Y)
    check(sheet)
    return sheet


def check(sheet):
    """Asserts the cell conventions the compositing relies on."""
    for c in sheet.colours():
        assert c in SPRITE16, 'colour %r is not in the sprite palette' % (c,)
    for r in range(4):
        for p in range(3):
            fx, my = 100 * p, 100 * r
            for y in range(CELL_H):
                for x in range(CELL_W):
                    f = sheet.rows[my + y][fx + x]
                    m = sheet.rows[my + y][fx + 50 + x]
                    if m == BLACK:
                        assert f == WHITE, 'figure not white where clear at %d,%d' % (fx + x, my + y)
                    else:
                        assert all(m[k] | f[k] == m[k] for k in range(3)), \
                            'mask lacks figure bits at %d,%d' % (fx + 50 + x, my + y)
            # Only the top 85 rows are ever shown, so everything of hers must be there.
            for y in range(85, CELL_H):
                assert all(sheet.rows[my + y][fx + 50 + x] == BLACK for x in range(CELL_W))
    # Everything outside the cells and the shadow is white.
    cells = [(100 * p + 50 * k, 100 * r, CELL_W, CELL_H)
             for r in range(4) for p in range(3) for k in range(2)]
    cells.append((SHADOW_X, SHADOW_Y, SHADOW_W, SHADOW_H))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if not any(cx <= x < cx + w and cy <= y < cy + h for cx, cy, w, h in cells):
                assert sheet.rows[y][x] == WHITE, 'unused pixel %d,%d is not white' % (x, y)


def compose(background, figure, mask):
    """(background OR mask) AND figure, as the game does it."""
    return tuple((background[k] | mask[k]) & figure[k] for k in range(3))

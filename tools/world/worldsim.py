"""A small model of the game's play rules, for checking the sample world without the game.

It follows the game's own rules for steps and probes, the terrain table, the map grid search and
entry check, the passage, the script reader and the quiz, on the BMP and script files of a world
folder. It leaves out all drawing, timers, poses and sounds.
"""

import os

from paint import TERRAIN, NAMES, read_bmp

STEP_X, STEP_Y = 18, 12
DEAD_END = {1: '行き止まりです。↑', 2: '行き止まりです。→', 3: '行き止まりです。↓', 4: '行き止まりです。←'}
DIRS = {'Up': 1, 'Right': 2, 'Down': 3, 'Left': 4, 'K': 1, 'L': 2, 'J': 3, 'H': 4}
SECTIONS = {'y': 'talk', 'B': '青', 'R': '赤', 'Y': '黄'}
# result texts: correct suffix, wrong answer pieces (before key, between, after answer), none
VERDICTS = {
    '青': ('、ＯＫ', ('君は"', '"を選んだけど、正しいのは"', '"だって。(笑)'), ' 正解は存在しないのだ。ｗ）'),
    '赤': ('、ＯＫ', ('君は"', '"を選択したけど、正解は"', '"だって。(笑)'), ' 正解はないのでＲ。ｗ）'),
    '黄': ('、ＯＫ', ('君の答え"', '"は×、○は"', '"だってさ。'), ' 正解は無いのだよ。ｗ）'),
    'talk': ('、正解。', ('君は"', '"を選んだけど、正しいのは"', '"だそうよ。'), ' 正解はないよ。ｗ）'),
}


def halfwidth(text):
    return ''.join(' ' if ch == '\u3000' else chr(ord(ch) - 0xFEE0) if 0xFF01 <= ord(ch) <= 0xFF5E
                   else ch for ch in text)


def split_line(line):
    for colon in ('：', ':'):
        i = line.find(colon)
        if i > 0:
            return line[:i], line[i + 1:]
    return '', line


class Game:
    def __init__(self, root, first='tekku/tekku1-1', log=print):
        self.root, self.log = root, log
        self.map_name = first
        self.level, self.map_levels = 0, [0] * 100
        self.char_x = self.char_y = 0
        self.facing = 0
        self.code = ''                       # terrainCode; '' stands for 0
        self.answer_mode = False
        self.message = self.speaker = ''
        self.return_x = self.return_y = -1
        self.return_map = ''
        self.sections = {k: [] for k in ('talk', '青', '赤', '黄')}
        self.cursor = {k: 0 for k in self.sections}
        self.probes = []                     # (x, y, colour, passes) of the last key
        self.pictures = {}
        self.load(self.map_name, place=True)
        self.read_script()

    # pictures and terrain

    def picture(self, name):
        if name not in self.pictures:
            self.pictures[name] = read_bmp(os.path.join(self.root, name + '.bmp'))
        return self.pictures[name]

    def exists(self, name):
        return os.path.exists(os.path.join(self.root, name + '.bmp'))

    def load(self, name, place=False):
        self.scene = self.picture(name)
        if place:
            self.char_x = STEP_X * ((self.scene.w // 2 - 24) // STEP_X)
            self.char_y = STEP_Y * ((self.scene.h - 85) // STEP_Y - 2)

    def terrain_check(self, colour):
        letter, opens = TERRAIN.get(colour, ('', None))
        self.code = letter
        return opens is not None and self.level >= opens

    def probe(self, cv, x, y, clamp=True):
        if clamp:
            x = cv.w - 1 if x == cv.w else x
            y = cv.h - 1 if y == cv.h else y
        colour = cv.get(x, y)
        ok = self.terrain_check(colour)
        self.probes.append((x, y, colour, ok))
        return ok, colour

    # keys

    def key(self, k):
        self.probes = []
        if self.answer_mode:
            if len(k) == 1 and ('0' <= k <= '9' or 'A' <= k <= 'Z'):
                self.answer_check(k)
            return
        if k == 'Return':
            self.next_line()
        elif k in DIRS:
            self.step(DIRS[k])
        elif k == 'Backspace':
            self.cursor = {s: 0 for s in self.cursor}
            self.message = '最初から、台詞表示します。'

    def step(self, direction):
        same_way = self.facing == direction
        self.facing = direction
        x, y, cv = self.char_x, self.char_y, self.scene
        leaves = {1: y < -4 * STEP_Y, 2: x > cv.w - STEP_X - 48, 3: y > cv.h - 83,
                  4: x < STEP_X}[direction]
        if leaves:
            self.next_map(direction)
            return
        prev_code = self.code
        if direction in (1, 3):
            py = y - STEP_Y + 71 if direction == 1 else y + STEP_Y + 71
            points = [(x, py), (x + 48, py)]
        else:
            points = [(x + STEP_X + 48 if direction == 2 else x - STEP_X, y + 71)]
        results = []
        for px, py in points:
            results.append(self.probe(cv, px, py))
            if not results[-1][0]:
                break
        if all(ok for ok, _ in results) and len(results) == len(points):
            dx, dy = {1: (0, -STEP_Y), 2: (STEP_X, 0), 3: (0, STEP_Y), 4: (-STEP_X, 0)}[direction]
            self.char_x, self.char_y = x + dx, y + dy
            if all(c == (255, 0, 255) for _, c in results):
                self.passage_jump()
            self.clear_zone_message()
            return
        if not same_way:
            self.clear_zone_message()
        if direction in (1, 3):
            if results[0][0]:
                self.code = ''
            first = self.code
            self.probe(cv, *points[1])
            if self.code != first:
                self.code = ''
                return
        if self.code != prev_code:
            self.next_line()

    def clear_zone_message(self):
        if self.speaker not in ('君', '蛙', ''):
            self.speaker = self.message = ''

    # the grid

    def next_map(self, direction):
        name = self.map_name
        digits = '0123456789'
        gx, gy = digits.find(name[-3]), digits.find(name[-1])
        if gx < 0 or gy < 0:
            return
        self.map_levels[gx * 10 + gy] = self.level
        candidate = self.neighbour(name, direction)
        if candidate is None:
            return
        nx, ny = digits.find(candidate[-3]), digits.find(candidate[-1])
        self.level = self.map_levels[nx * 10 + ny]
        if not self.entry_check(candidate):
            self.level = self.map_levels[gx * 10 + gy]
            self.message = DEAD_END[direction]
            self.log(f'    dead end: {candidate} refuses the entry')
            return
        self.map_name = candidate
        self.load(candidate)
        self.cursor = {s: 0 for s in self.cursor}
        self.read_script()

    def neighbour(self, name, direction):
        """The first existing map along the grid line, as the game searches it."""
        gx, gy = '0123456789'.find(name[-3]), '0123456789'.find(name[-1])
        for k in range(1, 10):
            nx, ny = gx, gy
            if direction in (1, 3):
                ny = gy + k if direction == 1 else gy - k
                ny = ny - 9 if ny > 9 else ny + 9 if ny < 1 else ny
            else:
                nx = gx + k if direction == 2 else gx - k
                nx = nx - 9 if nx > 9 else nx + 9 if nx < 1 else nx
            candidate = f'{name[:-3]}{nx}{name[-2]}{ny}'
            if self.exists(candidate):
                return candidate
        return None

    def entry_check(self, candidate):
        cv = self.picture(candidate)
        x, y, f = self.char_x, self.char_y, self.facing
        if f in (1, 3) and cv.w < x + 48:
            return False
        nx, ny, px, py = {1: (x, cv.h - 77, x + 24, cv.h - 2), 2: (0, y, 24, y + 71),
                          3: (x, 0, x + 24, 77),
                          4: (STEP_X * ((cv.w - 48) // STEP_X), y,
                              STEP_X * ((cv.w - 48) // STEP_X) + 24, y + 71)}[f]
        ok, _ = self.probe(cv, px, py, clamp=False)
        if ok:
            self.char_x, self.char_y = nx, ny
        return ok

    def passage_jump(self):
        if self.return_x <= 0 and self.return_y <= 0:
            self.return_map, self.return_x, self.return_y = self.map_name, self.char_x, self.char_y
            self.next_map(self.facing)
            return
        self.char_x, self.char_y = self.return_x, self.return_y
        self.return_x = self.return_y = -1
        if self.map_name != self.return_map:
            n = self.map_name
            self.map_levels['0123456789'.find(n[-3]) * 10 + '0123456789'.find(n[-1])] = self.level
            self.map_name = self.return_map
            self.load(self.map_name)
            self.read_script()

    # scripts and quizzes

    def read_script(self):
        path = os.path.join(self.root, self.map_name + '.txt')
        if not os.path.exists(path):
            self.sections = {k: [] for k in self.sections}
            return
        with open(path, 'rb') as f:
            lines = f.read().split(b'\n')
        if lines and lines[-1] == b'':
            lines.pop()
        new = {k: [] for k in self.sections}
        current = 'talk'
        for raw in lines:
            tag, text = split_line((raw + b'\n').decode('cp932'))
            if tag == '答' and len(text.encode('cp932')) > 1:
                text = halfwidth(text).lstrip(' \t\r\n\v\f')
            if tag in ('青', '赤', '黄'):
                current = tag
            elif tag[:1] in ('問', '答'):
                tag = tag[:1]
            elif tag != '君' and current != 'talk':
                tag = current
            new[current].append((tag, text))
            if current == 'talk' and tag in ('君', '問', '答'):
                self.code = 'y'
                if len(new['talk']) == 1:
                    self.sections['talk'] = list(new['talk'])
                    if not self.answer_mode:
                        self.next_line()
        self.sections = new

    def next_line(self):
        zone = SECTIONS.get(self.code)
        if zone and self.cursor[zone] < len(self.sections[zone]):
            self.cursor[zone] += 1
            tag, text = self.sections[zone][self.cursor[zone] - 1]
            self.message = text
            self.speaker = '君' if zone == 'talk' else tag
            self.answer_mode = tag == '問'
            return
        self.message = self.speaker = ''

    def answer_check(self, key):
        zone = SECTIONS.get(self.code)
        self.answer_mode = False
        if not zone:
            return
        self.cursor[zone] += 1
        n = self.cursor[zone]
        right, wrong, none = VERDICTS[zone]
        lines = self.sections[zone]
        if n <= len(lines) and lines[n - 1][0] == '答':
            answer = lines[n - 1][1][:1]
            if key.lower() == answer.lower():
                self.message = key + right
                self.level = min(self.level + 1, 3)
            else:
                self.message = wrong[0] + key + wrong[1] + answer + wrong[2]
        else:
            self.message = none


def describe(colour, level):
    if colour is None:
        return 'outside (wall)'
    letter, opens = TERRAIN.get(colour, ('', None))
    name = NAMES.get(colour, 'wall')
    if letter:
        return f'{name} {colour} answer {letter}'
    if opens is None:
        return f'{name} {colour}'
    return f'{name} {colour} ' + ('passes' if level >= opens else f'closed until level {opens}')

#!/usr/bin/python3
"""Map author's lint: plays tools/world/route.txt on the world's BMP and script files.

For every key it prints the probe points with the colour found there and whether the terrain
table lets her pass at the level she has; it checks the route's expect lines and fails on the
first mismatch. With --write it also writes tests/e2e/world_route.play and tools/world/ROUTE.md.

Usage: /usr/bin/python3 tools/world/check_world.py [--world DIR] [--quiet] [--write]
       /usr/bin/python3 tools/world/check_world.py --edges     (every way off every edge)
       /usr/bin/python3 tools/world/check_world.py --compare   (after: cd world &&
           pamuri --play ../tests/e2e/world_route.play, compares the state dumps with it)
"""

import argparse
import os
import shlex
import sys

sys.dont_write_bytecode = True         # keep the tree free of __pycache__

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from paint import TERRAIN                        # noqa: E402
from worldsim import Game, describe, halfwidth    # noqa: E402
from scripts import SCRIPTS                      # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
FIELDS = {'map': 'mapBaseName', 'x': 'charX', 'y': 'charY', 'level': 'level',
          'code': 'terrainCode', 'mode': 'answerMode', 'msg': 'messageText'}


def read_route(path):
    """Stages as (title, [items]); an item is ('note', text), ('keys', [keys]) or ('expect', {})."""
    stages = []
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.rstrip('\n')
            if line.startswith('== '):
                stages.append((line[3:], []))
            elif not stages or not line.strip():
                continue
            elif line.startswith('#'):
                stages[-1][1].append(('note', line.lstrip('# ')))
            elif line.startswith('expect '):
                stages[-1][1].append(('expect', dict(w.split('=', 1) for w in shlex.split(line[7:]))))
            else:
                keys = []
                for word in line.split():
                    k, _, n = word.partition('*')
                    keys += [k] * int(n or 1)
                stages[-1][1].append(('keys', keys))
    return stages


def actual(game):
    return {'map': game.map_name, 'x': str(game.char_x), 'y': str(game.char_y),
            'level': str(game.level), 'code': game.code, 'mode': str(int(game.answer_mode)),
            'msg': game.message.rstrip('\r\n')}


def run(stages, world, quiet):
    log = (lambda *a: None) if quiet else print
    game = Game(world, log=log)
    results = []                     # per stage: (keys, final state)
    failures = 0
    for title, items in stages:
        log(f'== {title}')
        keys = []
        for kind, value in items:
            if kind == 'keys':
                for k in value:
                    before = (game.map_name, game.char_x, game.char_y, game.level)
                    game.key(k)
                    keys.append((k, actual(game)))
                    probes = '; '.join(f'({x},{y}) {describe(c, before[3])}'
                                       for x, y, c, _ in game.probes)
                    log(f'  {k:9} {before[0][-3:]} ({before[1]},{before[2]}) L{before[3]} -> '
                        f'{game.map_name[-3:]} ({game.char_x},{game.char_y}) L{game.level}'
                        + (f'  [{probes}]' if probes else '')
                        + (f'  "{game.message.rstrip()}"' if k not in ('Up', 'Down', 'Left', 'Right')
                           or game.message.startswith('行き止まり') else ''))
            elif kind == 'expect':
                now = actual(game)
                for field, want in value.items():
                    if now[field] != want:
                        failures += 1
                        print(f'FAIL in "{title}": {field} is {now[field]!r}, expected {want!r}')
        results.append((keys, actual(game)))
        if failures:
            break
    return game, results, failures


def runs(keys):
    """Consecutive steps of one direction on one map with nothing new in the message box, as
    one row with the state after the last of them. A step onto another map is a row of its own."""
    out, last = [], None
    for k, state in keys:
        row = out[-1] if out else None
        if (row and row[0] == k and k in ('Up', 'Down', 'Left', 'Right') and not row[3]
                and (last['map'], last['msg']) == (state['map'], state['msg'])
                and (last['x'], last['y']) != (state['x'], state['y'])):
            row[1] += 1
            row[2] = state
        else:
            out.append([k, 1, state, last is not None and last['map'] != state['map']])
        last = state
    return out


def write_play(path, stages):
    lines = ['# The route through the sample world, from tools/world/route.txt',
             '# (written by tools/world/check_world.py --write; edit the route, not this file).',
             '# Run it with the start directory world/, so that tekku/tekku1-1 is the first map.',
             '# Every "# expect" line names state fields and their values at that point; the',
             '# state dump right after it holds what the game really had. messageText is given',
             '# without the CR LF that a line of a script keeps at its end.', '']
    n = 0
    for i, (title, items) in enumerate(stages):
        lines.append(f'# == {title}')
        for kind, value in items:
            if kind == 'note':
                lines.append(f'# {value}')
            elif kind == 'keys':
                lines += [f'key {k}' for k in value]
            else:
                n += 1
                pairs = ' '.join(f'{FIELDS[k]}={shlex.quote(v)}' for k, v in value.items())
                lines.append(f'# expect {pairs}')
                lines.append(f'state /tmp/world-route-{n:02d}.json')
        lines.append(f'screenshot /tmp/world-route-stage-{i + 1:02d}.png')
        lines.append('')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


ROUTE_HEAD = """# The route through the sample world

Written by `tools/world/check_world.py --write` from `tools/world/route.txt`, which is the place to
change the route. The same route, one key a line, is `tests/e2e/world_route.play`.

The game starts on tekku1-1 with the character at the start spot of a 640 x 480 picture:
charX = 18 × ((640 / 2 − 24) / 18) = 288, charY = 12 × ((480 − 85) / 12 − 2) = 360, her feet on
row 431. Steps are 18 pixels sideways and 12 up or down. An up or down step probes the row it
leads to at charX and charX + 48; a right step probes (charX + 66, charY + 71), a left step
(charX − 18, charY + 71). She leaves a picture upwards at charY < −48, to the right at
charX > 574, downwards at charY > 397 and to the left at charX < 18, and enters the neighbour at
charY 403 (from below, probing row 478), charX 0 (from the left, probing x 24), charY 0 (from
above, probing row 77) or charX 576 (from the right, probing x 600). Vertical moves keep charX,
horizontal moves keep charY, so after coming in from below charY is 7 more than a multiple of 12.

Each stage lists its keys and what follows from them: map, position (charX, charY), level of the
map, and the message box. Level 0 opens only the paths; a correct answer raises the level of the
map by one, and each map keeps its own level when she leaves it.
"""


ROUTE_TAIL = """## What the route shows

- the talk that starts by itself on every map it enters, a quiz inside a talk (1-3), the
  frog's line in a talk (1-1, 1-9);
- red, yellow and blue answer areas met from a path, by up, left, right and down steps;
- correct answers raising the map's level, a wrong answer (the crab), Backspace starting the
  conversations again, and a riddle with no answer line (the frog of 1-1);
- grounds opened by level: green (1-1, 1-2, 1-9), light cyan (2-1, 1-3), cyan (3-1), magenta
  (1-2, 1-3), black (2-1), white (1-3);
- map changes in all four directions, the wrap of a grid line (3-1 → 1-1 going right, 1-1 →
  1-9 going down, 1-9 → 1-1 going up), a dead end (1-2 → 1-3 upwards at x 414), the passage out
  (1-2 → 1-3) and back to the spot it started from, and each map keeping its own level.

## Quizzes and answers
"""

AREAS = {'talk': 'talk', '赤': 'red', '黄': 'yellow', '青': 'blue'}


def write_route_md(path, stages, results):
    out = [ROUTE_HEAD]
    for (title, items), (keys, _) in zip(stages, results):
        out.append(f'## {title}\n')
        notes = [value for kind, value in items if kind == 'note']
        if notes:
            out.append(' '.join(notes) + '\n')
        out.append('| Keys | Map | charX, charY | Level | Message box |')
        out.append('|---|---|---|---|---|')
        for k, n, st, _ in runs(keys):
            msg = st['msg'].replace('|', '\\|')
            out.append(f'| {k}{f" ×{n}" if n > 1 else ""} | {st["map"][-3:]} | '
                       f'{st["x"]}, {st["y"]} | {st["level"]}{" (answer mode)" if st["mode"] == "1" else ""} '
                       f'| {msg} |')
        out.append('')
    out.append(ROUTE_TAIL)
    out.append('| Map | Area | Question | Answer key |')
    out.append('|---|---|---|---|')
    for name, lines in SCRIPTS.items():
        section = 'talk'
        for i, line in enumerate(lines):
            tag, text = line.split('：', 1)
            section = tag if tag in ('赤', '黄', '青') else section
            if tag.startswith('問'):
                nxt = lines[i + 1].split('：', 1) if i + 1 < len(lines) else ('', '')
                answer = halfwidth(nxt[1]) if nxt[0] == '答' else 'none (a joke riddle)'
                out.append(f'| {name[-3:]} | {AREAS[section]} | {text} | {answer} |')
    out.append('')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))


def edges(world):
    """For every edge of every map: where she can walk off it (at level 3) and whether the map
    found beyond lets her in there (at level 3)."""
    game = Game(world, log=lambda *a: None)
    passes = lambda c: TERRAIN.get(c, ('', None))[1] is not None
    names = sorted(f'tekku/{f[:-4]}' for f in os.listdir(os.path.join(world, 'tekku'))
                   if f.endswith('.bmp'))
    for name in names:
        cv = game.picture(name)
        for direction, label in ((1, 'up'), (2, 'right'), (3, 'down'), (4, 'left')):
            other = game.neighbour(name, direction)
            far = game.picture(other)
            spots = []
            if direction in (1, 3):
                row, entry = (11, far.h - 2) if direction == 1 else (cv.h - 1, 77)
                for x in range(0, cv.w - 48, 18):
                    if passes(cv.get(x, row)) and passes(cv.get(x + 48, row)):
                        spots.append((f'charX {x}', far.get(x + 24, entry)))
            else:
                col, entry = (cv.w - 16, 24) if direction == 2 else (0, 18 * ((far.w - 48) // 18) + 24)
                for y in range(0, cv.h):
                    if passes(cv.get(col, y)):
                        spots.append((f'foot row {y}', far.get(entry, y)))
            if not spots:
                continue
            ok = [s for s, c in spots if passes(c)]
            dead = [s for s, c in spots if not passes(c)]
            print(f'{name[-3:]} {label:5} -> {other[-3:]}: {len(spots)} ways off, '
                  f'{len(ok)} enter' + (f' ({ok[0]} .. {ok[-1]})' if ok else '')
                  + (f'; dead ends at {dead[0]} .. {dead[-1]}' if dead else ''))


def compare(play):
    """After the game has run the play file: the state dumps against its expect lines."""
    import json
    with open(play, encoding='utf-8') as f:
        lines = f.read().splitlines()
    checked = failed = 0
    for i, line in enumerate(lines):
        if not line.startswith('# expect '):
            continue
        want = dict(w.split('=', 1) for w in shlex.split(line[len('# expect '):]))
        with open(lines[i + 1].split(' ', 1)[1], encoding='utf-8') as f:
            state = json.load(f)
        checked += 1
        for field, value in want.items():
            got = str(state.get(field)).rstrip('\r\n')
            if got != value:
                failed += 1
                print(f'line {i + 1}: {field} is {got!r}, expected {value!r}')
    print(f'{checked} expect lines, {failed} mismatches')
    return failed


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--world', default=os.path.join(REPO, 'world'))
    ap.add_argument('--route', default=os.path.join(HERE, 'route.txt'))
    ap.add_argument('--quiet', action='store_true')
    ap.add_argument('--write', action='store_true')
    ap.add_argument('--edges', action='store_true', help='list the ways off every edge and stop')
    ap.add_argument('--compare', action='store_true',
                    help='after the game ran the play file: check its state dumps and stop')
    args = ap.parse_args()
    if args.compare:
        sys.exit(1 if compare(os.path.join(REPO, 'tests', 'e2e', 'world_route.play')) else 0)
    if args.edges:
        edges(args.world)
        return
    stages = read_route(args.route)
    game, results, failures = run(stages, args.world, args.quiet)
    total = sum(len(keys) for keys, _ in results)
    print(f'{len(stages)} stages, {total} keys, {failures} failed expectations; '
          f'levels left on the maps: ' + ', '.join(
              f'{x}-{y}: {game.map_levels[x * 10 + y]}' for x, y in
              ((1, 1), (2, 1), (3, 1), (1, 2), (1, 3), (1, 9))))
    if failures:
        sys.exit(1)
    if args.write:
        play = os.path.join(REPO, 'tests', 'e2e', 'world_route.play')
        os.makedirs(os.path.dirname(play), exist_ok=True)
        write_play(play, stages)
        write_route_md(os.path.join(HERE, 'ROUTE.md'), stages, results)
        print(f'wrote {play} and {os.path.join(HERE, "ROUTE.md")}')


if __name__ == '__main__':
    main()

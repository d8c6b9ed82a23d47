"""The animation strips, 8-bit over the module palette with black (index 0) transparent, frames
stacked top to bottom at the frame sizes the game plays them at:
- lorvex_strip_500.bmp, 103 x 40, six frames: two dice tumbling across (the roll);
- 503, 92 x 45, and 504, 95 x 49, four frames each: the dice bouncing and settling;
- 501 / 502, 25 x 25: a side-0 / side-1 piece hit (a burst around it);
- 505 / 506, 30 x 37: the hit piece dropping onto the bar;
- 507 / 508, 32 x 32: a piece tipping over as it leaves for the borne-off tray; 511 / 512 the same
  size: the piece settling edge-on;
- 509 / 510, 31 x 31: a piece lifted and sliding; 513 / 514 the piece landing (514 is also the
  module's palette picture);
- 515-518 60 x 36, 519-522 80 x 38, 523-526 77 x 57, 527-530 51 x 57: the victory's bursts of
  stars, in the winner's colour, drawn for the winner (side 0: 515, 519, 523, 527 in the side-0
  view, +1 in the side-1 view; side 1: +2 and +3) so that the bottom player's burst rises and the
  top player's falls."""
import math

from artlib import module_bmp, nearest, strip

IVORY, IVORY_RIM, DARK, DARK_RIM, DIE_FACE, PIP, BURST, GOLD, SHADOW, SPARK = (
    nearest(c) for c in ((255, 218, 170), (145, 109, 85), (72, 36, 0), (36, 0, 36), (255, 255, 255),
                         (36, 36, 0), (255, 72, 0), (255, 218, 0), (36, 36, 36), (255, 255, 170)))
PIECE_COLOURS = [(IVORY, IVORY_RIM), (DARK, DARK_RIM)]


def _blank(w, h):
    return [[0] * w for _ in range(h)]


def _disc(rows, cx, cy, rx, ry, colour, rim):
    for y in range(len(rows)):
        for x in range(len(rows[0])):
            d = math.hypot((x + 0.5 - cx) / max(rx, 0.5), (y + 0.5 - cy) / max(ry, 0.5))
            if d <= 1:
                rows[y][x] = rim if d > 1 - 1.5 / max(min(rx, ry), 1.5) else colour


def _die(rows, cx, cy, size, angle, value):
    """A die face turned by angle, its pips where they fall."""
    c, s = math.cos(angle), math.sin(angle)
    half = size / 2
    pips = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
            4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
            6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[value]
    for y in range(len(rows)):
        for x in range(len(rows[0])):
            u = (x + 0.5 - cx) * c + (y + 0.5 - cy) * s
            v = -(x + 0.5 - cx) * s + (y + 0.5 - cy) * c
            if abs(u) <= half and abs(v) <= half:
                edge = half - max(abs(u), abs(v)) < 1
                rows[y][x] = PIP if edge else DIE_FACE
                for pu, pv in pips:
                    if math.hypot(u - pu * size / 4, v - pv * size / 4) <= size / 10 + 0.4:
                        rows[y][x] = PIP


def _rays(rows, cx, cy, inner, outer, count, colour, turn=0.0):
    for i in range(count):
        a = turn + 2 * math.pi * i / count
        r = inner
        while r <= outer:
            x, y = int(cx + r * math.cos(a)), int(cy + r * math.sin(a))
            if 0 <= y < len(rows) and 0 <= x < len(rows[0]):
                rows[y][x] = colour
            r += 0.5


def roll_strip():
    frames = []
    for f in range(6):
        rows = _blank(103, 40)
        _die(rows, 30, 20, 20, f * 0.7, f % 6 + 1)
        _die(rows, 72, 20, 20, -f * 0.9, (f + 3) % 6 + 1)
        frames.append(rows)
    return module_bmp(strip(frames))


def bounce_strip(w, h, lift):
    frames = []
    for f in range(4):
        rows = _blank(w, h)
        up = lift * (3 - f) / 3
        _die(rows, w * 0.3, h - 14 - up, 20, (3 - f) * 0.4, (f + 2) % 6 + 1)
        _die(rows, w * 0.72, h - 14 - up * 0.6, 20, -(3 - f) * 0.5, (f + 4) % 6 + 1)
        frames.append(rows)
    return module_bmp(strip(frames))


def hit_strip(side):
    colour, rim = PIECE_COLOURS[side]
    frames = []
    for f in range(4):
        rows = _blank(25, 25)
        _disc(rows, 12.5, 12.5, 11 - 2 * f, 11 - 2 * f, colour, rim)
        _rays(rows, 12.5, 12.5, 6 + 2 * f, 12, 8, BURST, f * 0.3)
        frames.append(rows)
    return module_bmp(strip(frames))


def drop_strip(side):
    colour, rim = PIECE_COLOURS[side]
    frames = []
    for f in range(4):
        rows = _blank(30, 37)
        _disc(rows, 16, 6 + 6 * f + 13, 13, 13 - (3 - f), colour, rim)
        for x in (6, 26):
            for y in range(0, 4 + 6 * f):
                rows[y][x] = SPARK
        frames.append(rows)
    return module_bmp(strip(frames))


def tip_strip(side, settle):
    """A piece turning edge-on: its height shrinks frame by frame (settle: it lies already flat
    and sinks into the tray)."""
    colour, rim = PIECE_COLOURS[side]
    frames = []
    for f in range(4):
        rows = _blank(32, 32)
        if settle:
            _disc(rows, 14, 20 + f, 10, 3.5, colour, rim)
        else:
            _disc(rows, 17, 17, 13, 13 - 3 * f, colour, rim)
        frames.append(rows)
    return module_bmp(strip(frames))


def slide_strip(side, landing):
    colour, rim = PIECE_COLOURS[side]
    frames = []
    for f in range(4):
        rows = _blank(31, 31)
        if landing:
            _rays(rows, 16, 16, 13, 15, 12, SPARK, f * 0.25)
            _disc(rows, 16, 16, 13, 13, colour, rim)
        else:
            _disc(rows, 18, 18, 12, 12, SHADOW, SHADOW)
            _disc(rows, 15, 15 - (f % 2), 13, 13, colour, rim)
        frames.append(rows)
    return module_bmp(strip(frames))


def victory_strip(w, h, side, rising):
    colour, _ = PIECE_COLOURS[side]
    frames = []
    for f in range(6):
        rows = _blank(w, h)
        progress = f / 5
        cy = h * (0.75 - 0.5 * progress) if rising else h * (0.25 + 0.5 * progress)
        radius = min(w, h) * (0.15 + 0.3 * progress)
        _rays(rows, w / 2, cy, radius * 0.3, radius, 10, GOLD, f * 0.2)
        _rays(rows, w / 2, cy, radius * 0.2, radius * 0.7, 10, colour, f * 0.2 + 0.3)
        _rays(rows, w / 2, cy, 0, 2, 16, SPARK)
        frames.append(rows)
    return module_bmp(strip(frames))


def _victory(first, w, h):
    # first: side 0 in the side-0 view (bottom, rising); +1 side 0 seen from side 1 (top);
    # +2 side 1 seen from side 0 (top); +3 side 1 in its own view (bottom).
    return {first + k: (lambda k=k: victory_strip(w, h, k // 2, k in (0, 3))) for k in range(4)}


DRAWERS = {500: roll_strip, 503: lambda: bounce_strip(92, 45, 10), 504: lambda: bounce_strip(95, 49, 6)}
for side in (0, 1):
    DRAWERS[501 + side] = lambda side=side: hit_strip(side)
    DRAWERS[505 + side] = lambda side=side: drop_strip(side)
    DRAWERS[507 + side] = lambda side=side: tip_strip(side, False)
    DRAWERS[509 + side] = lambda side=side: slide_strip(side, False)
    DRAWERS[511 + side] = lambda side=side: tip_strip(side, True)
    DRAWERS[513 + side] = lambda side=side: slide_strip(side, True)
DRAWERS.update(_victory(515, 60, 36))
DRAWERS.update(_victory(519, 80, 38))
DRAWERS.update(_victory(523, 77, 57))
DRAWERS.update(_victory(527, 51, 57))

ART = {'lorvex_strip_%d.bmp' % n: draw for n, draw in sorted(DRAWERS.items())}

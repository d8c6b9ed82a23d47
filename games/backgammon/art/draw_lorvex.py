"""The pieces, dice, lights and buttons of the board (GIFs whose index 0 does not show), the
cursor over a legal target, the table picture of the game group and the toolbox bitmap:
- lorvex_w.gif / lorvex_b.gif, 26 x 26: an ivory and a dark side piece; _h the same with a
  yellow ring (the selected location's top piece); _s the piece edge-on, 20 x 7, in a
  borne-off tray; lorvex_empty.gif, 1 x 1, shows nothing;
- lorvex_dice1.gif .. lorvex_dice6.gif, 22 x 22: the faces;
- lorvex_light1.gif / lorvex_light2.gif, 34 x 42: the lower and the upper turn light, a glowing
  frame around the avatar's place;
- lorvex_sfx_*.gif and lorvex_gfx_*.gif, 54 x 40: the sound and visual toggles up and down, each
  plain and under the pointer; lorvex_roll_*.gif, 52 x 36: the roll button ready, under the
  pointer, pressed and disabled;
- lorvex_target.cur: a hand pointing down at the target; lorvex_group.gif, 104 x 88: the table
  with its seats; lorvex_toolbox.bmp, 16 x 15: the control's toolbox picture."""
import math

from artlib import MODULE_PALETTE, bmp24, cursor, gif, nearest, seated_table

from lorvex_layout import DIE, EDGE_ON, LIGHT_SIZE, PIECE, ROLL_SIZE, TOGGLE_SIZE

IVORY, IVORY_RIM, IVORY_LIGHT, DARK, DARK_RIM, DARK_LIGHT, RING, DIE_FACE, PIP, LIGHT, LIGHT_EDGE = (
    nearest(c) for c in ((255, 218, 170), (145, 109, 85), (255, 255, 255), (72, 36, 0), (36, 0, 0),
                         (145, 72, 0), (255, 255, 0), (255, 255, 255), (36, 36, 0), (0, 255, 0), (0, 145, 0)))
FACE, FACE_HOT, FACE_DOWN, FACE_OFF, INK, INK_OFF, FRAME = (
    nearest(c) for c in ((182, 182, 170), (218, 218, 170), (109, 109, 85), (145, 145, 145), (36, 36, 85),
                         (109, 109, 85), (72, 72, 85)))


def _blank(w, h):
    return [[0] * w for _ in range(h)]


def disc(colour, rim, light, ring=None):
    rows = _blank(PIECE, PIECE)
    c = (PIECE - 1) / 2
    for y in range(PIECE):
        for x in range(PIECE):
            d = math.hypot(x - c, y - c)
            if d <= c - 1.5:
                rows[y][x] = colour
                if abs(d - c * 0.55) < 0.8:
                    rows[y][x] = rim
                if math.hypot(x - c * 0.65, y - c * 0.65) <= 2.5:
                    rows[y][x] = light
            elif d <= c + 0.4:
                rows[y][x] = ring if ring is not None else rim
            if ring is not None and c - 3 < d <= c + 0.4:
                rows[y][x] = ring
    return rows


def edge_on(colour, rim):
    w, h = EDGE_ON
    return [[rim if y in (0, h - 1) or x in (0, w - 1) else colour for x in range(w)] for y in range(h)]


PIPS = {1: [(1, 1)], 2: [(0, 0), (2, 2)], 3: [(0, 0), (1, 1), (2, 2)], 4: [(0, 0), (2, 0), (0, 2), (2, 2)],
        5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)], 6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)]}


def die(value):
    rows = [[DIE_FACE if 0 < x < DIE - 1 and 0 < y < DIE - 1 else PIP for x in range(DIE)] for y in range(DIE)]
    for col, row in PIPS[value]:
        cx, cy = 5 + 5.5 * col, 5 + 5.5 * row
        for y in range(DIE):
            for x in range(DIE):
                if math.hypot(x - cx - 0.5, y - cy - 0.5) <= 2.0:
                    rows[y][x] = PIP
    return rows


def light():
    w, h = LIGHT_SIZE
    rows = _blank(w, h)
    for y in range(h):
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge < 2:
                rows[y][x] = LIGHT_EDGE
            elif edge < 5:
                rows[y][x] = LIGHT
    return rows


# A loudspeaker (sound) and an eye (visual), 16 x 12, as strings: '#' ink.
SPEAKER = ["      ##        ", "     ###    #   ", "    ####  #  #  ", "######## # #  # ",
           "######## # #  # ", "######## # #  # ", "######## # #  # ", "######## # #  # ",
           "    ####  #  #  ", "     ###    #   ", "      ##        ", "                "]
EYE = ["                ", "     ######     ", "   ##      ##   ", "  #   ####   #  ",
       " #   ##  ##   # ", "#    ##  ##    #", " #   ##  ##   # ", "  #   ####   #  ",
       "   ##      ##   ", "     ######     ", "                ", "                "]
# The roll button's text, 5 x 7 letters.
LETTERS = {'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
           'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
           'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"]}


def button(size, face, ink, symbol=None, text=None, down=False, crossed=False):
    w, h = size
    rows = [[FRAME if min(x, y, w - 1 - x, h - 1 - y) < 2 else face for x in range(w)] for y in range(h)]
    shift = 1 if down else 0
    if symbol:
        left, top = (w - 16) // 2 + shift, (h - 12) // 2 + shift
        for y, line in enumerate(symbol):
            for x, ch in enumerate(line):
                if ch == '#':
                    rows[top + y][left + x] = ink
        if crossed:
            for i in range(-14, 15):
                for t in (0, 1):
                    rows[h // 2 + i * (h - 12) // 28 + t][w // 2 + i] = ink
    if text:
        left, top = (w - 6 * len(text)) // 2 + shift, (h - 7) // 2 + shift
        for n, ch in enumerate(text):
            for y, line in enumerate(LETTERS[ch]):
                for x, cell in enumerate(line):
                    if cell == '#':
                        rows[top + y][left + 6 * n + x] = ink
    return rows


def toggle(symbol, state):
    """state: 'ur' up, 'uh' up under the pointer, 'dr' down, 'dh' down under the pointer; down is the
    setting off, drawn pressed in with the symbol crossed out."""
    down = state[0] == 'd'
    face = {'ur': FACE, 'uh': FACE_HOT, 'dr': FACE_DOWN, 'dh': FACE_OFF}[state]
    return button(TOGGLE_SIZE, face, INK, symbol=symbol, down=down, crossed=down)


ROLL_FACES = {'r': (FACE, INK, False), 'h': (FACE_HOT, INK, False), 'p': (FACE_DOWN, INK, True),
              'd': (FACE_OFF, INK_OFF, False)}


def roll(state):
    face, ink, down = ROLL_FACES[state]
    return button(ROLL_SIZE, face, ink, text='ROLL', down=down)


def target_cursor():
    """A hand-sized arrow pointing down; the hot spot is its tip."""
    grid = [[0] * 32 for _ in range(32)]
    for y in range(10):
        for x in range(5, 11):
            grid[y][x] = 1 if x in (5, 10) or y == 0 else 2
    for y in range(10, 18):
        half = 17 - y
        for x in range(8 - half, 8 + half):
            grid[y][x] = 1 if x in (8 - half, 8 + half - 1) or y == 10 else 2
    return cursor(grid, (8, 17))


def group_table():
    """The table picture (104 x 88): a small board on a table between the seats of string 103 (the
    leader's and the opponent's below it, the four viewers' along the top)."""
    def top(rows):
        for y in range(30, 51):
            for x in range(10, 95):
                rows[y][x] = nearest((145, 109, 0))
        for y in range(33, 48):
            for x in range(28, 77):
                rows[y][x] = nearest((109, 72, 0)) if x == 52 else nearest((0, 109, 85))
            # The points: narrowing from each long side towards the middle.
            reach = 40 - y if y < 40 else y - 40
            for x in range(28, 77):
                if x != 52 and abs((x - 28) % 4 - 1.5) * 3 <= reach:
                    rows[y][x] = nearest((182, 36, 0)) if (x - 28) // 4 % 2 else nearest((255, 218, 170))
    seats = [((7, 53, 24, 32), (236, 226, 200)), ((41, 53, 24, 32), (72, 36, 0))] + [
        ((x, 3, 18, 24), (109, 145, 182)) for x in (5, 28, 61, 84)]
    return seated_table(104, 88, seats, top)


def toolbox():
    """16 x 15, 24-bit: a tiny board with two points and a piece."""
    wood, felt, red, cream = (145, 109, 0), (0, 109, 85), (182, 36, 0), (255, 218, 170)
    rows = [[wood if min(x, y, 15 - x, 14 - y) < 1 else felt for x in range(16)] for y in range(15)]
    for y in range(1, 8):
        for x in range(1, 15):
            if abs(x - 4) < (8 - y) / 2:
                rows[y][x] = red
            if abs(x - 11) < (8 - y) / 2:
                rows[y][x] = cream
    for y in range(9, 14):
        for x in range(5, 10):
            rows[y][x] = cream
    return bmp24(rows)


def _gif(rows):
    return gif(rows, MODULE_PALETTE, transparent=0)


ART = {
    'lorvex_empty.gif': lambda: _gif([[0]]),
    'lorvex_w.gif': lambda: _gif(disc(IVORY, IVORY_RIM, IVORY_LIGHT)),
    'lorvex_b.gif': lambda: _gif(disc(DARK, DARK_RIM, DARK_LIGHT)),
    'lorvex_w_h.gif': lambda: _gif(disc(IVORY, IVORY_RIM, IVORY_LIGHT, RING)),
    'lorvex_b_h.gif': lambda: _gif(disc(DARK, DARK_RIM, DARK_LIGHT, RING)),
    'lorvex_w_s.gif': lambda: _gif(edge_on(IVORY, IVORY_RIM)),
    'lorvex_b_s.gif': lambda: _gif(edge_on(DARK_LIGHT, DARK_RIM)),
    'lorvex_light1.gif': lambda: _gif(light()),
    'lorvex_light2.gif': lambda: _gif(light()),
    'lorvex_target.cur': target_cursor,
    'lorvex_group.gif': group_table,
    'lorvex_toolbox.bmp': toolbox,
}
ART.update({'lorvex_dice%d.gif' % v: (lambda v=v: _gif(die(v))) for v in range(1, 7)})
for state in ('ur', 'uh', 'dr', 'dh'):
    ART['lorvex_sfx_%s.gif' % state] = lambda state=state: _gif(toggle(SPEAKER, state))
    ART['lorvex_gfx_%s.gif' % state] = lambda state=state: _gif(toggle(EYE, state))
for state in 'rhpd':
    ART['lorvex_roll_%s.gif' % state] = lambda state=state: _gif(roll(state))

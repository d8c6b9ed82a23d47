"""The five-dice game's pictures, over the module palette's colours:
- pexm_board.bmp, 420 x 320 (DIB 536): green felt, the score card under the score cells with its
  row marks, the dice tray and the start-over sign;
- dice faces (30 x 30 GIFs): blank, 1-6 plain (ivory) and held (gold);
- name strips (30 x 35 GIFs): each seat's own colour, the current player's and the waiting form;
- the Roll button and the three option buttons in their four looks, the start-over picture;
- strips 517-535 at their frame sizes (8-bit, black transparent), 527 also the palette picture;
- cursor 131 (a pen), the toolbox picture (bitmap 1) and the table picture IDG_GAMEGROUP.
resources/art/make_art.py writes them."""
import math

from artlib import bmp24, cursor, gif, module_bmp, MODULE_PALETTE, nearest, seated_table, strip

PAL = MODULE_PALETTE
FELT, FELT_DARK, RIM = nearest((0, 109, 36)), nearest((0, 72, 0)), nearest((109, 72, 0))
CARD, CARD_LINE, INK = nearest((255, 218, 170)), nearest((145, 109, 85)), nearest((36, 36, 36))
# The score cells' grounds, chosen for the cell texts' colours: navy under the rows of points
# (white and light blue for the current player, grey for the others: 4.5:1 and more), brown under
# the totals (black for the others at 4.5:1, the current player's light blue at 3:1).
CELL, CELL_TOTAL = nearest((0, 0, 85)), nearest((145, 109, 85))
TOTAL_ROWS = (6, 14, 15, 16)
TRAY, TRAY_RIM = nearest((145, 72, 0)), nearest((72, 36, 0))
IVORY, GOLD, PIP, RED = nearest((255, 255, 218)), nearest((255, 218, 85)), nearest((36, 0, 0)), \
    nearest((218, 0, 0))
SIGN, SIGN_LIT, WHITE = nearest((145, 0, 0)), nearest((255, 72, 0)), nearest((255, 255, 255))
GREY, GREY_DARK, BLUE = nearest((145, 145, 145)), nearest((72, 72, 72)), nearest((145, 218, 255))
SEAT_COLOURS = [nearest(c) for c in ((218, 36, 0), (0, 72, 218), (0, 182, 0), (255, 218, 0))]

# A 3 x 5 font for the card's row marks and the buttons' words.
GLYPHS = {
    'A': '010101111101101', 'B': '110101110101110', 'C': '011100100100011', 'D': '110101101101110',
    'E': '111100110100111', 'F': '111100110100100', 'G': '011100101101011', 'H': '101101111101101',
    'I': '111010010010111', 'K': '101101110101101', 'L': '100100100100111', 'M': '101111111101101',
    'N': '110101101101101', 'O': '010101101101010', 'P': '110101110100100', 'R': '110101110101101',
    'S': '011100010001110', 'T': '111010010010010', 'U': '101101101101111', 'V': '101101101101010',
    'W': '101101111111101', 'X': '101101010101101', 'Y': '101101010010010', '3': '111001011001111',
    '4': '101101111001001', '1': '010110010010111', '2': '111001111100111', '6': '111100111101111', '5': '111100111001111', ' ': '000000000000000', '+': '000010111010000',
}


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def fill(rows, x0, y0, x1, y1, colour):
    """Fills x0..x1-1, y0..y1-1."""
    for y in range(max(0, y0), min(len(rows), y1)):
        row = rows[y]
        for x in range(max(0, x0), min(len(row), x1)):
            row[x] = colour


def frame(rows, x0, y0, x1, y1, colour):
    fill(rows, x0, y0, x1, y0 + 1, colour)
    fill(rows, x0, y1 - 1, x1, y1, colour)
    fill(rows, x0, y0, x0 + 1, y1, colour)
    fill(rows, x1 - 1, y0, x1, y1, colour)


def text(rows, x, y, words, colour, scale=1):
    for ch in words:
        bits = GLYPHS[ch]
        for i, bit in enumerate(bits):
            if bit == '1':
                fill(rows, x + (i % 3) * scale, y + (i // 3) * scale, x + (i % 3 + 1) * scale,
                     y + (i // 3 + 1) * scale, colour)
        x += 4 * scale


def text_width(words, scale=1):
    return (4 * len(words) - 1) * scale


PIPS = {1: [(1, 1)], 2: [(0, 0), (2, 2)], 3: [(0, 0), (1, 1), (2, 2)], 4: [(0, 0), (2, 0), (0, 2), (2, 2)],
        5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)], 6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)]}


def disc(rows, cx, cy, r, colour):
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= y < len(rows) and 0 <= x < len(rows[0]):
                rows[y][x] = colour


def die_rows(size, face, body, pip, edge, outside=0):
    """A rounded die of the size with the face's pips (0: blank)."""
    rows = canvas(size, size, outside)
    corner = size // 6
    for y in range(size):
        for x in range(size):
            dx = max(corner - x, x - (size - 1 - corner), 0)
            dy = max(corner - y, y - (size - 1 - corner), 0)
            d = math.hypot(dx, dy)
            if d <= corner - 1:
                rows[y][x] = body
            elif d <= corner:
                rows[y][x] = edge
    step = size / 3.6
    for px, py in PIPS.get(face, []):
        disc(rows, size / 2 - 0.5 + (px - 1) * step, size / 2 - 0.5 + (py - 1) * step, max(0.8, size / 11), pip)
    return rows


# ---- the board ----

CARD_LABELS = ['1', '2', '3', '4', '5', '6', 'UP', '3K', '4K', 'FH', 'SS', 'LS', 'CH', '5K', 'TOT', 'RUN', 'BST']


def cell_top(row):
    return 12 * row + (103 if row <= 6 else 107 if row <= 14 else 110)


def board():
    rows = canvas(420, 320, FELT)
    frame(rows, 0, 0, 420, 320, RIM)
    frame(rows, 1, 1, 419, 319, RIM)
    # The score card: the row marks left of the four seats' columns.
    fill(rows, 6, 62, 214, 314, CARD)
    frame(rows, 6, 62, 214, 314, CARD_LINE)
    text(rows, 12, 87, 'GAME', INK, 2)
    for r in range(17):
        top = cell_top(r)
        for s in range(4):
            fill(rows, 89 + 31 * s, top, 119 + 31 * s, top + 11, CELL_TOTAL if r in TOTAL_ROWS else CELL)
        fill(rows, 10, top + 11, 210, top + 12, CARD_LINE)
        # The row marks as large as a row holds.
        text(rows, 84 - text_width(CARD_LABELS[r], 2) - 2, top + 1, CARD_LABELS[r], INK, 2)
    # The dice tray behind the dice's diagonal.
    inside = lambda x, y: ((x - 305) / 110) ** 2 + ((y - 100) / 88) ** 2 <= 1 and x > 215
    for y in range(8, 196):
        for x in range(215, 416):
            if inside(x, y):
                rows[y][x] = TRAY if inside(x - 3, y - 3) and inside(x + 3, y + 3) else TRAY_RIM
    # The start-over sign (264, 0)-(348, 21).
    sign(rows, SIGN)
    return module_bmp(rows)


def sign(rows, colour, left=264, top=0):
    fill(rows, left, top, left + 84, top + 21, colour)
    frame(rows, left, top, left + 84, top + 21, WHITE)
    words = 'NEW GAME'
    text(rows, left + (84 - text_width(words, 2)) // 2, top + 6, words, WHITE, 2)


def start_over():
    rows = canvas(84, 21, SIGN_LIT)
    sign(rows, SIGN_LIT, 0, 0)
    return gif(rows, PAL)


# ---- pictures ----

def die_face(face, held):
    body = GOLD if held else IVORY
    return gif(die_rows(30, face, body, RED if held else PIP, INK), PAL, transparent=0)


def name_strip(colour, waiting=False):
    rows = canvas(30, 35, colour)
    frame(rows, 0, 0, 30, 35, INK)
    fill(rows, 3, 3, 27, 35, GREY_DARK if waiting else FELT_DARK)
    if waiting:
        for y in range(3, 35, 4):
            fill(rows, 3, y, 27, y + 1, GREY)
    return gif(rows, PAL)


def button(words, look, width=56, height=24, icon=None):
    """look: 'R' rest, 'H' under the pointer, 'P' pressed, 'D' disabled."""
    face = {'R': SIGN, 'H': SIGN_LIT, 'P': nearest((109, 0, 0)), 'D': GREY}[look]
    rows = canvas(width, height, face)
    light, dark = (INK, WHITE) if look == 'P' else (WHITE, INK)
    fill(rows, 0, 0, width, 1, light)
    fill(rows, 0, 0, 1, height, light)
    fill(rows, 0, height - 1, width, height, dark)
    fill(rows, width - 1, 0, width, height, dark)
    ink = GREY_DARK if look == 'D' else WHITE
    shift = 1 if look == 'P' else 0
    if icon:
        icon(rows, ink, shift)
    else:
        text(rows, (width - text_width(words, 2)) // 2 + shift, (height - 10) // 2 + shift, words, ink, 2)
    return gif(rows, PAL)


def option_button(icon, state):
    """Two-state option buttons: U on (up), D off (down, crossed); R rest, H under the pointer."""
    on, look = state[0] == 'U', state[1]
    def draw(rows, ink, shift):
        icon(rows, ink, shift)
        if not on:
            for i in range(18):
                fill(rows, 8 + i + shift, 3 + i + shift, 10 + i + shift, 4 + i + shift, RED)
    return button('', 'H' if look == 'H' else ('R' if on else 'P'), 34, 24, draw)


def speaker(rows, ink, s):
    fill(rows, 9 + s, 9 + s, 13 + s, 15 + s, ink)
    for i in range(6):
        fill(rows, 13 + i + s, 9 - i + s, 14 + i + s, 15 + i + s, ink)
    for r in (4, 7):
        for a in range(-40, 41, 8):
            x = int(round(19 + r * math.cos(math.radians(a)))) + s
            y = int(round(12 + r * math.sin(math.radians(a)))) + s
            fill(rows, x, y, x + 1, y + 1, ink)


def sparkle(rows, ink, s):
    text(rows, 7 + s, 7 + s, 'FX', ink, 2)


def note(rows, ink, s):
    disc(rows, 12 + s, 17 + s, 3, ink)
    disc(rows, 22 + s, 15 + s, 3, ink)
    fill(rows, 14 + s, 5 + s, 16 + s, 17 + s, ink)
    fill(rows, 24 + s, 3 + s, 26 + s, 15 + s, ink)
    fill(rows, 14 + s, 3 + s, 26 + s, 6 + s, ink)


def table_picture():
    """The table picture (104 x 118): dice on a round tray between the seats of string 103 (the
    four players' below it, the four viewers' along the top)."""
    def top(rows):
        disc(rows, 51.5, 55, 24, TRAY)
        for i, (x, y) in enumerate(((36, 42), (48, 38), (60, 44), (42, 56), (56, 58))):
            small = die_rows(8, (i % 6) + 2, IVORY, PIP, INK, TRAY)
            for dy in range(8):
                rows[y + dy][x:x + 8] = small[dy]
    seats = [((x, 82, 24, 32), (236, 226, 200)) for x in (2, 28, 54, 78)] + [
        ((x, 3, 18, 24), (109, 145, 182)) for x in (5, 28, 61, 84)]
    return seated_table(104, 118, seats, top)


def toolbox():
    rows = die_rows(16, 5, IVORY, PIP, INK, 7)
    return bmp24([[PAL[i] for i in row] + [PAL[7]] for row in rows[:15]][:15])


def pen():
    grid = [[0] * 32 for _ in range(32)]
    for i in range(14):
        for w in range(-1, 2):
            x, y = i + w, 13 - i
            if 0 <= x < 32 and 0 <= y < 32:
                grid[y][x] = 1 if w else 2
    grid[13][0] = grid[12][0] = grid[13][1] = 1
    return cursor(grid, (0, 13))


# ---- strips (black is transparent) ----

def frames(count, w, h, draw):
    out = []
    for k in range(count):
        rows = canvas(w, h, 0)
        draw(rows, k)
        out.append(rows)
    return module_bmp(strip(out))


def tumbling(seed):
    """A die turning over on its way down (35 x 35)."""
    def draw(rows, k):
        angle = math.radians((k * 37 + seed * 19) % 90)
        c, half = 17, 11
        corners = [(c + half * math.cos(angle + a) * 1.4, c + half * math.sin(angle + a) * 1.4)
                   for a in (math.pi / 4, 3 * math.pi / 4, 5 * math.pi / 4, 7 * math.pi / 4)]
        for y in range(35):
            for x in range(35):
                inside = all((bx - ax) * (y - ay) - (by - ay) * (x - ax) >= 0
                             for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]))
                if inside:
                    rows[y][x] = IVORY
        disc(rows, c, c, 2.2, PIP)
        if (k + seed) % 2:
            disc(rows, c - 5 * math.cos(angle), c - 5 * math.sin(angle), 2, PIP)
            disc(rows, c + 5 * math.cos(angle), c + 5 * math.sin(angle), 2, PIP)
    return frames(6, 35, 35, draw)


def waves(w, h, count=4):
    def draw(rows, k):
        for r in range(k + 1):
            radius = 4 + 4 * r
            for a in range(-50, 51, 5):
                x = int(round(2 + radius * math.cos(math.radians(a))))
                y = int(round(h / 2 + radius * math.sin(math.radians(a))))
                fill(rows, x, y, x + 2, y + 2, BLUE)
    return frames(count, w, h, draw)


def notes(w, h):
    def draw(rows, k):
        y = 18 - 4 * (k % 4)
        disc(rows, 8, y + 6, 3, GOLD)
        fill(rows, 10, y - 6, 12, y + 6, GOLD)
        fill(rows, 10, y - 6, 18, y - 3, GOLD)
    return frames(4, w, h, draw)


def burst(w, h, colour, count=5):
    def draw(rows, k):
        cx, cy = w / 2, h / 2
        for ray in range(12):
            a = math.radians(ray * 30 + k * 7)
            for t in range(int(min(w, h) / 2 * (k + 1) / count)):
                x, y = int(cx + t * math.cos(a)), int(cy + t * math.sin(a))
                if 0 <= x < w and 0 <= y < h:
                    rows[y][x] = colour
    return frames(count, w, h, draw)


def blink(w, h, colour, count=4):
    def draw(rows, k):
        if k % 2 == 0:
            disc(rows, w / 2 - 0.5, h / 2 - 0.5, min(w, h) / 2 - 1, colour)
        else:
            disc(rows, w / 2 - 0.5, h / 2 - 0.5, min(w, h) / 4, colour)
    return frames(count, w, h, draw)


def dust(w, h):
    """A puff of dust where the dice land."""
    def draw(rows, k):
        for i in range(9):
            a = math.radians(i * 40 + k * 11)
            r = 4 + 4 * k
            disc(rows, w / 2 + r * math.cos(a), h / 2 + r * math.sin(a) * 0.6, 3 - k * 0.4, GREY)
    return frames(5, w, h, draw)


def hip(w, h):
    """A rocket going up the board's edge."""
    def draw(rows, k):
        y = h - 20 - 10 * k
        fill(rows, 12, y, 24, y + 14, RED)
        fill(rows, 15, y - 4, 21, y, WHITE)
        fill(rows, 14, y + 14, 22, y + 18, GOLD)
    return frames(5, w, h, draw)


def sleepy(w, h):
    def draw(rows, k):
        for i in range(k % 3 + 1):
            text(rows, 4 + 8 * i, 34 - 12 * i, 'Z', WHITE, 2)
    return frames(3, w, h, draw)


GLYPHS['Z'] = '111001010100111'

ART = {
    'pexm_board.bmp': board,
    'pexm_startover.gif': start_over,
    'pexm_table.gif': lambda: table_picture(),
    'pexm_toolbox.bmp': toolbox,
    'pexm_pen.cur': pen,
    'pexm_hstrip.gif': lambda: name_strip(WHITE),
    'pexm_roll_r.gif': lambda: button('ROLL', 'R'),
    'pexm_roll_h.gif': lambda: button('ROLL', 'H'),
    'pexm_roll_p.gif': lambda: button('ROLL', 'P'),
    'pexm_roll_d.gif': lambda: button('ROLL', 'D'),
    'pexm_517.bmp': lambda: tumbling(0),
    'pexm_518.bmp': lambda: tumbling(1),
    'pexm_519.bmp': lambda: waves(19, 27),
    'pexm_520.bmp': lambda: waves(19, 27, 3),
    'pexm_521.bmp': lambda: notes(23, 31),
    'pexm_522.bmp': lambda: dust(46, 45),
    'pexm_523.bmp': lambda: burst(24, 24, GOLD),
    'pexm_524.bmp': lambda: burst(64, 52, RED),
    'pexm_525.bmp': lambda: burst(54, 56, SIGN_LIT),
    'pexm_526.bmp': lambda: blink(12, 13, GOLD),
    'pexm_527.bmp': lambda: blink(12, 13, RED),
    'pexm_528.bmp': lambda: blink(12, 13, SIGN_LIT),
    'pexm_529.bmp': lambda: blink(12, 13, WHITE),
    'pexm_530.bmp': lambda: hip(36, 66),
    'pexm_531.bmp': lambda: blink(12, 13, BLUE),
    'pexm_532.bmp': lambda: blink(12, 13, SEAT_COLOURS[2]),
    'pexm_533.bmp': lambda: blink(12, 13, SEAT_COLOURS[3]),
    'pexm_534.bmp': lambda: blink(12, 13, SEAT_COLOURS[1]),
    'pexm_535.bmp': lambda: sleepy(34, 48),
}
for _face in range(7):
    ART['pexm_dice%d.gif' % _face] = (lambda f=_face: die_face(f, False))
for _face in range(1, 7):
    ART['pexm_dice%d_held.gif' % _face] = (lambda f=_face: die_face(f, True))
for _seat in range(4):
    ART['pexm_strip%d.gif' % (_seat + 1)] = (lambda s=_seat: name_strip(SEAT_COLOURS[s]))
    ART['pexm_strip%d_waiting.gif' % (_seat + 1)] = (lambda s=_seat: name_strip(SEAT_COLOURS[s], True))
for _name, _icon in (('sound', speaker), ('gfx', sparkle), ('music', note)):
    for _state in ('UR', 'UH', 'DR', 'DH'):
        ART['pexm_%s_%s.gif' % (_name, _state.lower())] = (lambda i=_icon, s=_state: option_button(i, s))

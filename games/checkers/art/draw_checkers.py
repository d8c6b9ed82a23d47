"""The checkers control's artwork, over the module palette:
- board.bmp (460 x 320): the table in perspective; every pixel of the squares is coloured by the
  board's own point mapping (row boundaries 19, 45 ... 281 and the column formula), so a dark square
  lies exactly where a click finds it;
- the 33 piece pictures (men and kings of both colours at the four display sizes, and the same in
  hand), the buttons' and lamps' faces, the 32 sparkle pictures, GIFs whose index 0 does not show;
- the strips on black (a masked sprite's transparent colour): the moving piece by code and size
  (500-515), crowning (520-523), the capture effects (524 Black's, also the palette picture, and
  525 White's) and the puff (526);
- the table picture, the toolbox picture, the cursor and the eight sounds."""
import math

from artlib import bmp8, cursor, gif, MODULE_PALETTE, module_bmp, nearest, seated_table, strip, tone, wav

WIDTH, HEIGHT = 460, 320
ROW_BOUNDARIES = (45, 73, 103, 134, 168, 203, 240, 281)
PIECE_SIZES = ((45, 50), (41, 45), (40, 40), (38, 38))  # picture 1 (nearest) to 4 (farthest)
# The left edges of the four dark squares of each display row (the pieces' table).
PIECE_LEFTS = ((85, 152, 220, 287), (47, 114, 184, 253), (77, 149, 220, 291), (38, 110, 184, 257),
               (71, 145, 221, 295), (29, 106, 184, 260), (64, 143, 222, 300), (19, 102, 183, 264))

TABLE, TABLE_DARK, FRAME, DARK, LIGHT, PANEL, PANEL_EDGE = (nearest(c) for c in (
    (0, 109, 85), (0, 72, 42), (109, 72, 0), (109, 36, 0), (255, 218, 170), (72, 72, 85), (182, 182, 170)))
WHITE_FACE, WHITE_RIM, WHITE_SIDE = (nearest(c) for c in ((255, 255, 255), (182, 182, 170), (218, 218, 213)))
BLACK_FACE, BLACK_RIM, BLACK_SIDE = (nearest(c) for c in ((36, 36, 42), (109, 109, 127), (72, 72, 85)))
CROWN, HAND, LAMP_ON, SPARK = (nearest(c) for c in ((255, 218, 0), (255, 255, 85), (255, 36, 0), (255, 255, 170)))
FLASH = {'black': nearest((255, 145, 0)), 'white': nearest((145, 218, 255))}
SMOKE = (nearest((218, 218, 213)), nearest((182, 182, 170)), nearest((145, 145, 127)))
BUTTON_FACE = {'R': nearest((145, 145, 170)), 'H': nearest((182, 182, 213)), 'P': nearest((72, 72, 127)),
               'D': nearest((109, 109, 109))}
MARK = nearest((255, 255, 255))


def square_at(x, y):
    """(display row, display column) under the point, or None: the board's mapping."""
    if not 19 <= y <= 281:
        return None
    row = sum(1 for b in ROW_BOUNDARIES if y >= b)
    if row > 7:
        return None
    dy = 283 - y
    t = 1386 * (x - 13) - 169 * dy
    if t < 0:
        return None
    column = 4 * t // (234234 - 169 * dy)
    return (row, column) if column <= 7 else None


def _board_left(y):
    """Where display column 0 begins at y (the column formula with column 0)."""
    return 13 + 169 * (283 - y) / 1386


def _board_right(y):
    """Where display column 7 ends at y (the column formula with column 8)."""
    return 13 + (169 * (283 - y) + 2 * (234234 - 169 * (283 - y))) / 1386


def board():
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            square = square_at(x, y)
            if square:
                row.append(DARK if sum(square) % 2 else LIGHT)
            elif 12 <= y <= 288 and _board_left(y) - 7 <= x <= _board_right(y) + 7:
                row.append(FRAME)
            elif x >= 336:
                row.append(PANEL)
            else:
                row.append(TABLE_DARK if (x // 4 + y // 4) % 7 == 0 else TABLE)
        rows.append(row)
    return module_bmp(rows)


def piece_pixels(width, height, colour, king, in_hand):
    """A round piece seen from above at an angle: an ellipse face over its side; a king carries a
    crown ring; a piece in hand a bright rim."""
    face, rim, side = (WHITE_FACE, WHITE_RIM, WHITE_SIDE) if colour == 'white' else (BLACK_FACE, BLACK_RIM, BLACK_SIDE)
    thick = height // 6
    rx, ry = (width - 1) / 2, (height - 1 - thick) / 2
    rows = [[0] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            for top, colour_in in ((thick, side), (0, None)):
                d = ((x - rx) / rx) ** 2 + ((y - ry - top) / ry) ** 2
                if d <= 1.0:
                    if colour_in is not None:
                        rows[y][x] = colour_in
                    elif d >= 0.8:
                        rows[y][x] = HAND if in_hand else rim
                    elif king and 0.3 <= d <= 0.45:
                        rows[y][x] = CROWN
                    else:
                        rows[y][x] = face
    return rows


PIECE_KINDS = (('W', 'white', False), ('B', 'black', False), ('K_W', 'white', True), ('K_B', 'black', True))


def piece_gif(kind, size, in_hand):
    _, colour, king = next(k for k in PIECE_KINDS if k[0] == kind)
    w, h = PIECE_SIZES[size - 1]
    return gif(piece_pixels(w, h, colour, king, in_hand), MODULE_PALETTE, transparent=0)


def moving_strip(code, size):
    """One frame of the piece (code 1-4) at a size (1-4), on black."""
    _, colour, king = PIECE_KINDS[code - 1]
    w, h = PIECE_SIZES[size - 1]
    return module_bmp(piece_pixels(w, h, colour, king, False))


def crowning_strip(colour, size):
    """Six frames: the man, the crown ring growing, the king."""
    w, h = PIECE_SIZES[size - 1]
    frames = []
    for step in range(6):
        frame = piece_pixels(w, h, colour, step == 5, False)
        if 0 < step < 5:
            for y in range(h):
                for x in range(w):
                    if abs(math.hypot((x - w / 2) / w, (y - h / 2) / h) - step * 0.09) < 0.03:
                        frame[y][x] = CROWN
        frames.append(frame)
    return module_bmp(strip(frames))


def ring_strip(colour, size=40, frames=6):
    frames_out = []
    for step in range(frames):
        radius = 3 + step * (size / 2 - 4) / (frames - 1)
        frame = [[0] * size for _ in range(size)]
        for y in range(size):
            for x in range(size):
                if abs(math.hypot(x - size / 2, y - size / 2) - radius) < 2.0:
                    frame[y][x] = colour
        frames_out.append(frame)
    return strip(frames_out)


def capture_effect(side):
    return module_bmp(ring_strip(FLASH[side]))


def puff():
    """Six frames of a grey cloud swelling and thinning out."""
    size, frames = 40, []
    blobs = ((0, 0), (-7, -3), (6, -4), (-4, 6), (5, 5))
    for step in range(6):
        frame = [[0] * size for _ in range(size)]
        r = 4 + step * 2
        for y in range(size):
            for x in range(size):
                for n, (bx, by) in enumerate(blobs):
                    if math.hypot(x - 20 - bx * (1 + step / 4), y - 20 - by * (1 + step / 4)) < r - n:
                        if (x + y + step) % (1 + step // 2) == 0:
                            frame[y][x] = SMOKE[min(2, step // 2)]
        frames.append(frame)
    return module_bmp(strip(frames))


def sparkle(row, column):
    """A four-pointed star the size of the square's piece."""
    w, h = PIECE_SIZES[(7 - row) // 2]
    rows = [[0] * w for _ in range(h)]
    cx, cy = w / 2, h / 2
    for y in range(h):
        for x in range(w):
            dx, dy = abs(x - cx) / (w / 2), abs(y - cy) / (h / 2)
            if math.sqrt(dx) + math.sqrt(dy) <= 0.9 + 0.05 * ((row + column) % 3):
                rows[y][x] = SPARK
    return gif(rows, MODULE_PALETTE, transparent=0)


def button(width, height, state, glyph):
    """A face with a frame; glyph draws the mark (a function of x, y)."""
    face = BUTTON_FACE[state]
    edge = MARK if state == 'H' else PANEL_EDGE
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if x in (0, width - 1) or y in (0, height - 1):
                row.append(edge)
            elif glyph(x, y) and state != 'D':
                row.append(MARK)
            elif glyph(x, y):
                row.append(PANEL_EDGE)
            else:
                row.append(face)
        rows.append(row)
    return gif(rows, MODULE_PALETTE)


def speaker(on):
    def glyph(x, y):
        body = 8 <= x <= 12 and 11 <= y <= 20 or 12 < x <= 17 and abs(y - 15.5) <= (x - 12) + 4
        waves = on and any(abs(math.hypot(x - 17, y - 15.5) - r) < 0.8 and x > 18 for r in (5, 8))
        cross = not on and x > 19 and abs(abs(x - 24) - abs(y - 15.5)) < 0.8 and abs(x - 24) < 4
        return body or waves or cross
    return glyph


def eye(on):
    def glyph(x, y):
        shape = abs(((x - 16) / 11) ** 2 + ((y - 16) / 6) ** 2 - 1) < 0.2 or math.hypot(x - 16, y - 16) < 3
        return shape and (on or x + y < 30 or abs(x - y) > 2) if not on else shape
    return glyph


def letters(word):
    """Vertical capitals of a 3 x 5 font, one under the other, for the 24-wide side buttons."""
    font = {'D': '110101101101110', 'R': '110101110101101', 'A': '010101111101101', 'W': '101101111111101',
            'E': '111100110100111', 'S': '011100010001110', 'I': '111010010010111', 'G': '011100101101011',
            'N': '101111111111101'}

    def glyph(x, y):
        i, yy = divmod(y - 4, 7)
        if not (0 <= i < len(word) and 0 <= yy < 5 and 9 <= x < 15):
            return False
        return font[word[i]][yy * 3 + (x - 9) // 2] == '1'
    return glyph


def lamp():
    rows = [[LAMP_ON if math.hypot(x - 5.5, y - 5.5) <= 5.5 else 0 for x in range(12)] for y in range(12)]
    return gif(rows, MODULE_PALETTE, transparent=0)


def table_picture():
    """The table picture (104 x 88): a small checkered board on a table between the seats of
    string 103 (Black's and White's below it, the four viewers' along the top)."""
    def top(rows):
        for y in range(30, 51):
            for x in range(10, 95):
                rows[y][x] = FRAME
        for y in range(33, 48):
            for x in range(30, 75):
                rows[y][x] = DARK if ((x - 30) // 5 + (y - 33) // 4) % 2 else LIGHT
    seats = [((7, 53, 24, 32), (72, 72, 85)), ((41, 53, 24, 32), (236, 226, 200))] + [
        ((x, 3, 18, 24), (109, 145, 182)) for x in (5, 28, 61, 84)]
    return seated_table(104, 88, seats, top)


def toolbox():
    rows = [[1 if (x // 4 + y // 4) % 2 else 0 for x in range(16)] for y in range(15)]
    return bmp8(rows, [(255, 255, 255), (0, 0, 0)])


def hand_cursor():
    """A hand with a pointing finger; the hot spot is the fingertip."""
    grid = [[0] * 32 for _ in range(32)]
    for y in range(0, 20):
        for x in range(5, 20):
            inside = (5 <= x <= 9 and y < 12) or (y >= 8 and 5 <= x <= 19 and y - 8 < 12)
            edge = inside and (x in (5, 9) and y < 9 or x in (5, 19) and y >= 8 or y in (0, 19) or
                               y == 8 and x > 9)
            if inside:
                grid[y][x] = 1 if edge else 2
    return cursor(grid, (7, 0))


SOUNDS = {
    'move.wav': [(440, 330, 90)],
    'jump.wav': [(330, 660, 80), (0, 0, 30), (660, 330, 80)],
    'morph.wav': [(440, 880, 300)],
    'lock.wav': [(880, 880, 40)],
    'unlock.wav': [(660, 660, 40)],
    'victory.wav': [(523, 523, 150), (659, 659, 150), (784, 784, 150), (1046, 1046, 400)],
    'draw.wav': [(440, 440, 200), (440, 440, 200)],
    'resign.wav': [(392, 196, 500)],
}

ART = {
    'board.bmp': board,
    'capture_black.bmp': lambda: capture_effect('black'),
    'capture_white.bmp': lambda: capture_effect('white'),
    'puff.bmp': puff,
    'empty.gif': lambda: gif([[0]], MODULE_PALETTE, transparent=0),
    'lamp.gif': lamp,
    'table.gif': table_picture,
    'toolbox.bmp': toolbox,
    'hand.cur': hand_cursor,
}
for kind, _, _ in PIECE_KINDS:
    for size in range(1, 5):
        for hand in (False, True):
            ART['%s_%d%s.gif' % (kind.lower(), size, '_h' if hand else '')] = (
                lambda kind=kind, size=size, hand=hand: piece_gif(kind, size, hand))
for code in range(1, 5):
    for size in range(1, 5):
        ART['moving_%d_%d.bmp' % (code, size)] = lambda code=code, size=size: moving_strip(code, size)
for colour in ('white', 'black'):
    for size in (1, 4):
        ART['crown_%s_%d.bmp' % (colour, size)] = lambda colour=colour, size=size: crowning_strip(colour, size)
for row in range(8):
    for column in range(8):
        if (row + column) % 2:
            ART['disco_%d%d.gif' % (row, column)] = lambda row=row, column=column: sparkle(row, column)
for state in 'RHPD':
    ART['draw_%s.gif' % state.lower()] = lambda state=state: button(24, 48, state, letters('DRAW'))
    ART['resign_%s.gif' % state.lower()] = lambda state=state: button(24, 48, state, letters('RESIGN'[:6]))
for on, tag in ((True, 'u'), (False, 'd')):
    for state, hover in (('R', 'r'), ('H', 'h')):
        ART['sfx_%s%s.gif' % (tag, hover)] = lambda on=on, state=state: button(32, 32, state, speaker(on))
        ART['gfx_%s%s.gif' % (tag, hover)] = lambda on=on, state=state: button(32, 32, state, eye(on))
for name, parts in SOUNDS.items():
    ART[name] = lambda parts=parts: wav(tone(parts), 11025)

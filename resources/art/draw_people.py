"""Art of the people area beside the room.

The people list's row icons, 16 x 16 on the list's white: 275 a group (two people), 276 a member,
277 the local member (a member before a gold disc), 279 the observers folder, 294 a one-on-one
conversation, 356 an auditorium row (three seats), 440 a game table; and its open/close glyph 278
(16 x 8: the closed box with a plus, then the open box with a minus).

The people page's background: 213, a 26 x 26 tile of the strip along the page's bottom, and 218,
the 35 x 34 source of the frame round the list: a 26 x 26 rounded frame whose four 13 x 13
quarters are the corners (its pixel (13, 13) is the fill colour inside the frame), then the
straight pieces the page repeats along the sides: the right side's 4 columns at x 27, the left
side's at x 31 (both 21 high), the bottom's 4 rows at y 26 and the top's at y 30 (both 29 wide).

The people page's picture buttons with their words (normal, pressed and disabled looks; the
resource library's colour 0 round the rounded corners, the colour skinned pictures leave out):
IGNORE 57 x 21, MESSAGE 63 x 21, IDENTIFY 69 x 21, LOCATE 56 x 21, LAUNCH BUDDY LIST 130 x 22.

Tool bar 1's own buttons, 40 x 32 like the chat window's top bar whose directory button shares
the row: "How to use" (a question mark) and the auditorium seat map (a stage and rows of seats),
each in its normal, pressed and highlighted looks."""
import math

from artlib import bmp24, mix, polygon
from draw_avatars import arc, ellipse, paint, rect, rounded, segment
from draw_toolbar import button

WHITE = (255, 255, 255)
TRANSPARENT = (204, 204, 204)  # the edition's colour 0
PANEL = (214, 218, 216)        # a middle shade of the application's background picture
ICON = 16


# ---- the list's icons ----

def _person(cx, top, scale, shirt, collar):
    """Head and shoulders, the head's top at top, about 14 * scale high."""
    head_r = 3.2 * scale
    head_y = top + head_r
    return [
        (ellipse(cx, top + 14 * scale, 6.2 * scale, 6.4 * scale), collar),
        (ellipse(cx, top + 14 * scale, 5.4 * scale, 5.8 * scale), shirt),
        (ellipse(cx, head_y, head_r + 0.6, head_r + 0.6), (120, 80, 50)),
        (ellipse(cx, head_y, head_r, head_r), (244, 204, 168)),
    ]


BLUE, BLUE_DARK = (44, 118, 170), (26, 78, 120)
ORANGE, ORANGE_DARK = (230, 140, 40), (150, 80, 20)


def _icon(layers):
    return bmp24(paint(ICON, ICON, lambda x, y: WHITE, layers))


def icon_member():
    return _icon(_person(8, 1.5, 1.0, BLUE, BLUE_DARK))


def icon_own_member():
    gold = [(ellipse(8, 8, 7.8, 7.8), (200, 150, 0)), (ellipse(8, 8, 7, 7), (255, 214, 80))]
    return _icon(gold + _person(8, 2.5, 0.9, (0, 0, 200), (0, 0, 120)))


def icon_group():
    return _icon(_person(10.5, 1, 0.8, BLUE, BLUE_DARK) + _person(5.5, 4, 0.85, ORANGE, ORANGE_DARK))


def icon_pair():
    bubble = [(rounded(5, 0.5, 11, 4.5, 1.5), (90, 90, 90)), (rounded(5.6, 1.1, 10.4, 3.9, 1), WHITE),
              (polygon([(7.2, 4), (8.8, 4), (8, 5.8)]), (90, 90, 90))]
    return _icon(bubble + _person(4, 6, 0.7, ORANGE, ORANGE_DARK) + _person(12, 6, 0.7, BLUE, BLUE_DARK))


def icon_seat_row():
    seats = []
    for left in (0.5, 5.5, 10.5):
        seats += [(rounded(left, 4, left + 5, 10, 1.2), (120, 20, 20)),
                  (rounded(left + 0.7, 4.7, left + 4.3, 9.3, 0.8), (200, 40, 40)),
                  (rect(left, 10, left + 5, 12.5), (150, 26, 26)),
                  (rect(left + 0.6, 12.5, left + 1.6, 15), (80, 80, 80)),
                  (rect(left + 3.4, 12.5, left + 4.4, 15), (80, 80, 80))]
    return _icon(seats)


def icon_game_table():
    pieces = [(ellipse(5.5, 6.5, 2, 2), (250, 250, 240)), (ellipse(10.5, 9.5, 2, 2), (30, 30, 30))]
    return _icon([(rounded(0.5, 2.5, 15.5, 13.5, 2), (24, 92, 36)),
                  (rounded(1.5, 3.5, 14.5, 12.5, 1.5), (58, 156, 72))] + pieces)


def icon_observers():
    folder = [(rect(0.5, 2.5, 7, 5), (176, 128, 16)), (rect(0.5, 4, 15.5, 14.5), (176, 128, 16)),
              (rect(1.5, 5, 14.5, 13.5), (255, 214, 96))]
    eye = [(ellipse(8, 9.2, 4.5, 2.6), (40, 40, 40)), (ellipse(8, 9.2, 3.7, 1.9), WHITE),
           (ellipse(8, 9.2, 1.5, 1.5), (40, 90, 170))]
    return _icon(folder + eye)


def glyph():
    """The closed box with a plus beside the open box with a minus, 7 x 7 at each half's foot."""
    rows = [[WHITE] * 16 for _ in range(8)]
    for half, sign_bar in ((0, True), (8, False)):
        for y in range(1, 8):
            for x in range(half, half + 7):
                if y in (1, 7) or x in (half, half + 6):
                    rows[y][x] = (128, 128, 128)
        for x in range(half + 2, half + 5):
            rows[4][x] = (0, 0, 0)
        if sign_bar:
            for y in range(2 + 1, 6):
                rows[y][half + 3] = (0, 0, 0)
    return bmp24(rows)


# ---- the page's background ----

def strip_tile():
    """A quiet band: a dark line and a light line at the top, then a shade deepening downward
    with a small raised dot in the middle, the same on every tile."""
    top, bottom = (224, 228, 226), (176, 184, 181)
    rows = []
    for y in range(26):
        row = []
        for x in range(26):
            colour = mix(top, bottom, y / 25)
            if y == 0:
                colour = (150, 158, 156)
            elif y == 1:
                colour = (244, 246, 245)
            else:
                d = math.hypot(x - 12.5, y - 13.5)
                if d <= 2.5:
                    colour = mix((244, 246, 245), (150, 158, 156), (x + y - 22) / 8 + 0.5)
            row.append(colour)
        rows.append(row)
    return rows


FRAME_SIDE, FRAME_RADIUS, BAND = 26, 6.0, 4
# The band's four pixels from the outside in: a dark rim, a light bevel, a middle and a darker
# inner line; inside it the frame is white like the list it surrounds.
BAND_COLOURS = [(90, 104, 136), (200, 212, 232), (160, 176, 206), (120, 136, 170)]
FRAME_FILL = WHITE


def _frame_depth(x, y):
    """How far the pixel centre lies inside the 26 x 26 rounded frame (negative: outside)."""
    px, py = x + 0.5, y + 0.5
    qx = max(FRAME_RADIUS - px, 0.0, px - (FRAME_SIDE - FRAME_RADIUS))
    qy = max(FRAME_RADIUS - py, 0.0, py - (FRAME_SIDE - FRAME_RADIUS))
    if qx > 0 and qy > 0:
        return FRAME_RADIUS - math.hypot(qx, qy)
    return min(px, FRAME_SIDE - px, py, FRAME_SIDE - py)


def _band(depth):
    if depth < 0:
        return PANEL
    if depth >= BAND:
        return FRAME_FILL
    return BAND_COLOURS[int(depth)]


def list_frame():
    rows = [[PANEL] * 35 for _ in range(34)]
    for y in range(FRAME_SIDE):
        for x in range(FRAME_SIDE):
            rows[y][x] = _band(_frame_depth(x, y))
    for i in range(BAND):
        for y in range(21):
            rows[y][27 + i] = BAND_COLOURS[BAND - 1 - i]   # right side: the rim outermost, at the right
            rows[y][31 + i] = BAND_COLOURS[i]              # left side
        for x in range(29):
            rows[26 + i][x] = BAND_COLOURS[BAND - 1 - i]   # bottom: the rim lowest
            rows[30 + i][x] = BAND_COLOURS[i]              # top
    return rows


# ---- the picture buttons' words: capitals 7 high, drawn one pixel thicker to the right ----

FONT = {
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'B': ['####.', '#...#', '#...#', '####.', '#...#', '#...#', '####.'],
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'D': ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'F': ['#####', '#....', '#....', '####.', '#....', '#....', '#....'],
    'G': ['.###.', '#...#', '#....', '#.###', '#...#', '#...#', '.###.'],
    'H': ['#...#', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'I': ['###', '.#.', '.#.', '.#.', '.#.', '.#.', '###'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'M': ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'S': ['.####', '#....', '#....', '.###.', '....#', '....#', '####.'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'U': ['#...#', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'Y': ['#...#', '#...#', '.#.#.', '..#..', '..#..', '..#..', '..#..'],
    ' ': ['..', '..', '..', '..', '..', '..', '..'],
}
GAP = 1


def text_pixels(text):
    """The set of (x, y) the words cover, and their width."""
    cover, x = set(), 0
    for letter in text:
        glyph_rows = FONT[letter]
        for y, line in enumerate(glyph_rows):
            for dx, mark in enumerate(line):
                if mark == '#':
                    cover.add((x + dx, y))
                    cover.add((x + dx + 1, y))
        x += len(glyph_rows[0]) + 1 + GAP
    return cover, x - GAP


LOOK_COLOURS = {
    # (fill top, fill bottom, rim, words)
    'normal': ((104, 150, 226), (36, 78, 168), (20, 40, 100), WHITE),
    'pressed': ((30, 62, 140), (76, 118, 204), (12, 26, 70), (230, 236, 255)),
    'disabled': ((226, 226, 226), (186, 186, 186), (140, 140, 140), (150, 150, 150)),
}


def word_button(text, width, height, look):
    top, bottom, rim, ink = LOOK_COLOURS[look]
    cover, text_w = text_pixels(text)
    shift = 1 if look == 'pressed' else 0
    left = (width - text_w) // 2 + shift
    text_top = (height - 7) // 2 + shift
    radius = 4.0
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            qx = max(radius - (x + 0.5), 0.0, (x + 0.5) - (width - radius))
            qy = max(radius - (y + 0.5), 0.0, (y + 0.5) - (height - radius))
            d = radius - math.hypot(qx, qy) if qx > 0 and qy > 0 else \
                min(x + 0.5, width - x - 0.5, y + 0.5, height - y - 0.5)
            if d < 0:
                colour = TRANSPARENT
            elif d < 1:
                colour = rim
            elif (x - left, y - text_top) in cover:
                colour = ink
            elif d < 2 and y < height / 2 and look == 'normal':
                colour = mix(top, WHITE, 0.5)  # a light edge along the upper half
            else:
                colour = mix(top, bottom, y / (height - 1))
            row.append(colour)
        rows.append(row)
    return rows


# The people page's buttons: words, size and the pictures of the looks.
WORD_BUTTONS = [
    ('ignore', 'IGNORE', 57, 21, {'normal': 507, 'pressed': 505, 'disabled': 506}),
    ('message', 'MESSAGE', 63, 21, {'normal': 455, 'pressed': 456, 'disabled': 436}),
    ('identify', 'IDENTIFY', 69, 21, {'normal': 457, 'pressed': 458, 'disabled': 459}),
    ('locate', 'LOCATE', 56, 21, {'normal': 450, 'pressed': 464, 'disabled': 466}),
    ('buddy_list', 'LAUNCH BUDDY LIST', 130, 22, {'normal': 192, 'pressed': 191, 'disabled': 189}),
]


# ---- tool bar 1 ----

_HELP_HOOK = arc(16, 12, 5, 3.2, 180, 90)
_HELP_STEM = segment(16, 16.5, 16, 20, 3.2)


def _help(x, y):
    d = math.hypot(x - 16, y - 16)
    if d <= 12:
        if _HELP_HOOK(x, y) or _HELP_STEM(x, y) or math.hypot(x - 16, y - 24.5) <= 1.9:
            return WHITE
        return mix((90, 140, 230), (30, 60, 160), (x + y) / 64)
    if d <= 13:
        return (20, 40, 100)
    return None


def _seat_map(x, y):
    if 5 <= x <= 27 and 4 <= y <= 8:
        return (112, 70, 36) if y > 4.8 else (150, 100, 56)
    for row, count in ((13, 4), (18.5, 5), (24, 6)):
        first = 16 - (count - 1) * 2.3
        for i in range(count):
            cx = first + i * 4.6
            if abs(x - cx) <= 1.8 and abs(y - row) <= 1.8:
                return (200, 40, 40) if abs(x - cx) <= 1.1 and abs(y - row) <= 1.1 else (120, 20, 20)
    return None


# Tool bar 1's pictures as its items name them: the look of each picture number.
TOOLBAR_BUTTONS = [
    ('help', _help, {'normal': 531, 'pressed': 530, 'hot': 529}),
    ('seat_map', _seat_map, {'normal': 515, 'pressed': 517, 'hot': 516}),
]
TOOLBAR_WIDTH = 40


def _later(make, *args):
    return lambda: bmp24(make(*args))


ART = {
    'people_group.bmp': icon_group,
    'people_member.bmp': icon_member,
    'people_own_member.bmp': icon_own_member,
    'people_glyph.bmp': glyph,
    'people_observers.bmp': icon_observers,
    'people_pair.bmp': icon_pair,
    'people_seat_row.bmp': icon_seat_row,
    'people_game_table.bmp': icon_game_table,
    'people_strip.bmp': _later(strip_tile),
    'people_frame.bmp': _later(list_frame),
}
for _name, _text, _w, _h, _looks in WORD_BUTTONS:
    for _look in _looks:
        ART['people_%s_%s.bmp' % (_name, _look)] = _later(word_button, _text, _w, _h, _look)
for _name, _shape, _looks in TOOLBAR_BUTTONS:
    for _look in _looks:
        ART['toolbar1_%s_%s.bmp' % (_name, _look)] = _later(button, _shape, TOOLBAR_WIDTH, _look)

"""Art of the avatar windows.

Pictures (24-bit): the four faces a member without a picture of its own shows (480 sad, 481
normal, 482 angry, 483 happy; 48 x 64), the stand-ins for a picture not yet loaded (484, while
pictures are not fetched by themselves) and for one on its way (486), the muted mark drawn over a
member who may not speak (487), a game table's picture when it has none (318, 64 x 64), the tour
pictures (264, 144 x 64, a coach whose seats the members fill; 265, 50 x 40, a car for two) and
the activity indicator in two sizes (143 and 269 at 16 x 16, 270 and 271 at 12 x 12). An
indicator is a pair drawn one after the other at the same spot, the first combined with OR and
the second with AND: the first is the mark on black, the second the same mark on white, so the
window's own pixels stay round the mark and the mark shows in its own colours over any picture.

Cursors: the drop kinds of a dragged avatar (262 a plain avatar, 261 the avatar under a window
frame, 260 under a group of figures, 442 under a game piece), whose hot spot is the avatar's top
left corner, where the dragged window's corner lands; and the member windows' pointer (263), an
arrow beside an avatar."""
import math

from artlib import bmp24, cursor, mix, polygon

SUB = 4  # samples per pixel on each axis


# ---- a small painter: shapes are tests on a point, painted in order over a background ----

# Each shape carries the box it lies in (left, top, right, bottom). The painter tests a shape only
# at the pixels its box, widened by SLACK so that rounding can never put a hit outside it, meets.
SLACK = 1e-6
EVERYWHERE = (-math.inf, -math.inf, math.inf, math.inf)


def boxed(test, left, top, right, bottom):
    test.box = (left, top, right, bottom)
    return test


def ellipse(cx, cy, rx, ry):
    return boxed(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, cx - rx, cy - ry, cx + rx,
                 cy + ry)


def rect(left, top, right, bottom):
    return boxed(lambda x, y: left <= x < right and top <= y < bottom, left, top, right, bottom)


def rounded(left, top, right, bottom, r):
    def inside(x, y):
        if not (left <= x < right and top <= y < bottom):
            return False
        nx = min(max(x, left + r), right - r)
        ny = min(max(y, top + r), bottom - r)
        return (x - nx) ** 2 + (y - ny) ** 2 <= r * r
    return boxed(inside, left, top, right, bottom)


def arc(cx, cy, r, width, start, end):
    """A stroke along the circle (cx, cy, r) between the angles start and end (degrees, y down,
    0 at the right, 90 at the bottom)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360
    outer = r + width / 2
    return boxed(inside, cx - outer, cy - outer, cx + outer, cy + outer)


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2
    half = width / 2
    return boxed(inside, min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half)


def both(a, b):
    boxes = [shape.box for shape in (a, b) if hasattr(shape, 'box')] or [EVERYWHERE]
    return boxed(lambda x, y: a(x, y) and b(x, y), max(box[0] for box in boxes), max(box[1] for box in boxes),
                 min(box[2] for box in boxes), min(box[3] for box in boxes))


def paint(w, h, background, layers):
    """background: (x, y) -> colour; layers: (shape, colour or (x, y) -> colour), bottom first.
    Each pixel is the mean of SUB x SUB samples, which smooths the edges."""
    # A sample takes the colour of the topmost layer that holds it, else the background's.
    topmost_first = []
    for shape, fill in reversed(layers):
        left, top, right, bottom = getattr(shape, 'box', EVERYWHERE)
        topmost_first.append((left - SLACK, top - SLACK, right + SLACK, bottom + SLACK, shape, fill,
                              callable(fill)))
    rows = []
    for py in range(h):
        in_row = [layer for layer in topmost_first if layer[1] <= py + 1 and layer[3] >= py]
        row = []
        for px in range(w):
            here = [layer[4:] for layer in in_row if layer[0] <= px + 1 and layer[2] >= px]
            total = [0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
                    for shape, fill, varies in here:
                        if shape(x, y):
                            colour = fill(x, y) if varies else fill
                            break
                    else:
                        colour = background(x, y)
                    for i in range(3):
                        total[i] += colour[i]
            row.append(tuple(int(round(c / (SUB * SUB))) for c in total))
        rows.append(row)
    return rows


def vertical(top, bottom, height):
    return lambda x, y: mix(top, bottom, min(1.0, max(0.0, y / height)))


# ---- the faces ----

SKY_TOP, SKY_BOTTOM = (222, 234, 248), (176, 196, 226)
SKIN, SKIN_SHADE, HAIR = (244, 204, 168), (214, 166, 128), (104, 66, 36)
SHIRT, SHIRT_DARK = (44, 118, 170), (26, 78, 120)
INK, MOUTH, WHITE = (40, 28, 24), (170, 40, 48), (255, 255, 255)
FACE_W, FACE_H = 48, 64


def person(skin=SKIN, shade=SKIN_SHADE, hair=HAIR, shirt=SHIRT, collar=SHIRT_DARK):
    """Head and shoulders of the avatar, without a face."""
    return [
        (ellipse(24, 70, 23, 21), shirt),
        (both(ellipse(24, 70, 23, 21), lambda x, y: y < 51.5), collar),
        (rect(19, 38, 29, 50), shade),
        (polygon([(19, 47), (29, 47), (24, 54)]), shade),
        (ellipse(11.5, 28, 2.6, 4), shade),
        (ellipse(36.5, 28, 2.6, 4), shade),
        (ellipse(24, 27, 13, 15.5), skin),
        (both(ellipse(24, 24, 14.2, 13.5), lambda x, y: y < 19 + 0.25 * abs(x - 30)), hair),
        (ellipse(19.5, 13, 6, 3.2), hair),
    ]


def eyes(dy=0.0, ry=2.0):
    return [(ellipse(19, 27 + dy, 1.7, ry), INK), (ellipse(29, 27 + dy, 1.7, ry), INK),
            (ellipse(19.5, 26.3 + dy, 0.6, 0.6), WHITE), (ellipse(29.5, 26.3 + dy, 0.6, 0.6), WHITE)]


def face_normal():
    return eyes() + [(segment(19.5, 35.5, 28.5, 35.5, 1.4), MOUTH)]


def face_happy():
    return [
        (arc(19, 28.5, 2.4, 1.3, 200, 340), INK),
        (arc(29, 28.5, 2.4, 1.3, 200, 340), INK),
        (both(ellipse(24, 33, 6.5, 5.5), lambda x, y: y > 33), MOUTH),
        (both(ellipse(24, 33, 5, 2.4), lambda x, y: y > 33), WHITE),
        (ellipse(15.5, 32.5, 2.2, 1.4), (240, 160, 150)),
        (ellipse(32.5, 32.5, 2.2, 1.4), (240, 160, 150)),
    ]


def face_angry():
    return eyes(dy=0.5, ry=1.6) + [
        (segment(15.5, 22, 21.5, 24.5, 1.5), INK),
        (segment(26.5, 24.5, 32.5, 22, 1.5), INK),
        (rounded(19, 34, 29, 38.5, 1.5), INK),
        (rect(20, 35, 28, 37.5), WHITE),
        (rect(20, 36, 28, 36.6), (150, 150, 150)),
    ]


def face_sad():
    return eyes(dy=0.5) + [
        (segment(16, 24.5, 21.5, 22.5, 1.2), INK),
        (segment(26.5, 22.5, 32, 24.5, 1.2), INK),
        (arc(24, 39.5, 4.5, 1.4, 220, 320), MOUTH),
        (ellipse(31, 32, 1.1, 1.8), (120, 180, 240)),
    ]


def avatar_face(features):
    return bmp24(paint(FACE_W, FACE_H, vertical(SKY_TOP, SKY_BOTTOM, FACE_H), person() + features()))


# ---- the stand-ins and the muted mark: a grey figure with a sign ----

GREY_TOP, GREY_BOTTOM = (236, 236, 236), (200, 202, 206)
FIGURE, FIGURE_DARK = (160, 164, 172), (138, 142, 150)


def grey_person():
    return person(skin=FIGURE, shade=FIGURE_DARK, hair=FIGURE_DARK, shirt=FIGURE, collar=FIGURE_DARK)


def badge(cx, cy, r, ring, fill):
    return [(ellipse(cx, cy, r, r), ring), (ellipse(cx, cy, r - 1.5, r - 1.5), fill)]


def not_fetched():
    """A grey figure with a blue badge holding an arrow down: there is a picture to fetch."""
    blue = (40, 100, 200)
    layers = grey_person() + badge(33, 47, 11, WHITE, blue) + [
        (rect(31, 39.5, 35, 47), WHITE),
        (polygon([(27, 46), (39, 46), (33, 53)]), WHITE),
        (rect(27, 54, 39, 55.5), WHITE),
    ]
    return bmp24(paint(FACE_W, FACE_H, vertical(GREY_TOP, GREY_BOTTOM, FACE_H), layers))


def awaited():
    """A grey figure with an amber badge holding an hourglass: the picture is on its way."""
    amber = (230, 150, 20)
    sand = (255, 236, 170)
    layers = grey_person() + badge(33, 47, 11, WHITE, amber) + [
        (rect(27.5, 39, 38.5, 40.5), WHITE),
        (rect(27.5, 53.5, 38.5, 55), WHITE),
        (polygon([(28.5, 40.5), (37.5, 40.5), (33.8, 47), (37.5, 53.5), (28.5, 53.5), (32.2, 47)]), WHITE),
        (polygon([(30.5, 42), (35.5, 42), (33, 45.5)]), sand),
        (polygon([(33, 49), (36, 52.5), (30, 52.5)]), sand),
    ]
    return bmp24(paint(FACE_W, FACE_H, vertical(GREY_TOP, GREY_BOTTOM, FACE_H), layers))


def muted():
    """The member may not speak: the figure greyed, a speech balloon crossed out in red."""
    red = (210, 30, 30)
    balloon = [
        (ellipse(24, 44, 13, 9), WHITE),
        (polygon([(15, 49), (21, 51), (12, 58)]), WHITE),
        (ellipse(18, 44, 1.6, 1.6), FIGURE_DARK),
        (ellipse(24, 44, 1.6, 1.6), FIGURE_DARK),
        (ellipse(30, 44, 1.6, 1.6), FIGURE_DARK),
    ]
    sign = [
        (both(ellipse(24, 44, 15, 15), lambda x, y: not ellipse(24, 44, 12, 12)(x, y)), red),
        (both(segment(13.5, 33.5, 34.5, 54.5, 3.2), ellipse(24, 44, 13, 13)), red),
    ]
    back = vertical((228, 224, 224), (196, 190, 192), FACE_H)
    return bmp24(paint(FACE_W, FACE_H, back, grey_person() + balloon + sign))


# ---- a game table without a picture of its own: a board on a wooden table ----

def game_table():
    wood, wood_dark = (176, 120, 66), (128, 84, 44)
    light_square, dark_square = (236, 222, 190), (84, 130, 86)
    red, black = (200, 40, 40), (40, 40, 46)

    def board(x, y):
        return light_square if (int((x - 8) // 6) + int((y - 8) // 6)) % 2 == 0 else dark_square

    def grain(x, y):
        return mix(wood, wood_dark, 0.25 + 0.25 * math.sin(y * 0.9 + math.sin(x * 0.15) * 2))

    def piece(cx, cy, colour):
        return [(ellipse(cx, cy + 0.8, 2.4, 2.4), (0, 0, 0)), (ellipse(cx, cy, 2.3, 2.3), colour),
                (ellipse(cx - 0.7, cy - 0.7, 0.8, 0.8), mix(colour, WHITE, 0.6))]

    layers = [
        (rounded(1, 1, 63, 63, 5), wood_dark),
        (rounded(2, 2, 62, 62, 4), grain),
        (rect(7, 7, 57, 57), (60, 40, 20)),
        (rect(8, 8, 56, 56), board),
    ]
    for cx, cy in [(11, 11), (23, 11), (35, 11), (17, 17), (41, 17)]:
        layers += piece(cx, cy, red)
    for cx, cy in [(23, 47), (35, 47), (47, 47), (29, 53), (41, 41)]:
        layers += piece(cx, cy, black)
    return bmp24(paint(64, 64, lambda x, y: (204, 204, 204), layers))


# ---- the tours ----

def coach():
    """144 x 64: a coach seen from the side; its windows are where the members sit."""
    w, h = 144, 64
    body, body_dark, stripe = (248, 196, 40), (200, 140, 20), (200, 60, 30)
    glass, glass_light = (150, 196, 230), (206, 230, 248)
    tyre, hub = (36, 36, 40), (180, 184, 190)

    def window_glass(x, y):
        return mix(glass_light, glass, (y - 6) / 40)

    layers = [
        (rounded(2, 3, 142, 58, 7), body_dark),
        (rounded(3, 4, 141, 57, 6), body),
        (rect(3, 44, 141, 48), stripe),
    ]
    for left in range(6, 120, 24):
        layers.append((rounded(left, 7, left + 20, 40, 2), window_glass))
    layers += [
        (rounded(124, 7, 139, 30, 2), window_glass),  # the windscreen
        (rounded(126, 32, 137, 55, 1.5), window_glass),  # the door
        (rect(131, 33, 132, 55), body_dark),
        (ellipse(140, 50, 1.6, 2.4), (255, 250, 200)),  # a headlight
        (rect(2, 49, 6, 53), (200, 40, 40)),  # a rear light
    ]
    for cx in (26, 112):
        layers += [(ellipse(cx, 57, 8, 7), tyre), (ellipse(cx, 57, 3.8, 3.4), hub), (ellipse(cx, 57, 1.4, 1.3), tyre)]
    return bmp24(paint(w, h, lambda x, y: (210, 222, 236) if y < 60 else (150, 150, 150), layers))


def car():
    """50 x 40: a car for two; the two members sit in its window."""
    w, h = 50, 40
    body, body_dark = (214, 48, 48), (150, 24, 28)
    glass, glass_light = (150, 196, 230), (206, 230, 248)
    tyre, hub = (36, 36, 40), (180, 184, 190)
    layers = [
        (rounded(6, 1, 44, 30, 7), body_dark),
        (rounded(7, 2, 43, 30, 6), body),
        (rounded(9, 4, 41, 25, 3), lambda x, y: mix(glass_light, glass, (y - 4) / 21)),
        (rect(24.5, 4, 25.5, 25), body),
        (rounded(1, 20, 49, 35, 4), body_dark),
        (rounded(2, 21, 48, 34, 3), body),
        (rect(2, 27, 48, 28), body_dark),
        (ellipse(47, 24.5, 1.2, 1.6), (255, 250, 200)),
    ]
    for cx in (12, 38):
        layers += [(ellipse(cx, 34, 5.5, 5.5), tyre), (ellipse(cx, 34, 2.4, 2.4), hub)]
    return bmp24(paint(w, h, lambda x, y: (210, 222, 236) if y < 37 else (150, 150, 150), layers))


# ---- the activity indicator: a speech balloon with three dots ----

INDICATOR_INK, INDICATOR_FILL, INDICATOR_DOTS = (0, 0, 0), (255, 248, 176), (0, 0, 160)

INDICATOR_16 = [
    "                ",
    "                ",
    "  ############  ",
    " #oooooooooooo# ",
    " #oooooooooooo# ",
    " #oo..o..o..oo# ",
    " #oo..o..o..oo# ",
    " #oooooooooooo# ",
    " #oooooooooooo# ",
    "  ##oo########  ",
    "   #oo#         ",
    "   #o#          ",
    "  ##            ",
    "                ",
    "                ",
    "                ",
]

INDICATOR_12 = [
    "            ",
    "            ",
    "  ######### ",
    " #ooooooooo#",
    " #oo.o.o.oo#",
    " #ooooooooo#",
    "  ##oo######",
    "   #o#      ",
    "  ##        ",
    "            ",
    "            ",
    "            ",
]


def indicator_pair(rows, on_white):
    """The mark over black (the OR half) or over white (the AND half)."""
    colours = {'#': INDICATOR_INK, 'o': INDICATOR_FILL, '.': INDICATOR_DOTS}
    outside = (255, 255, 255) if on_white else (0, 0, 0)
    return bmp24([[colours.get(c, outside) for c in row] for row in rows])


# ---- cursors: '#' black, 'o' white, anything else transparent ----

AVATAR = [
    "     #####     ",
    "    #ooooo#    ",
    "   #ooooooo#   ",
    "   #ooooooo#   ",
    "   #ooooooo#   ",
    "   #ooooooo#   ",
    "    #ooooo#    ",
    "   ##ooooo##   ",
    "  #ooooooooo#  ",
    " #ooooooooooo# ",
    "#ooooooooooooo#",
    "#ooooooooooooo#",
    "#ooooooooooooo#",
    "#ooooooooooooo#",
    "###############",
]

WINDOW_FRAME = [
    "##################",
    "#oooooooooooooooo#",
    "#o##############o#",
    "#o#            #o#",
    "#o#            #o#",
    "#o##############o#",
    "#oooooooooooooooo#",
    "##################",
]

FIGURES = [
    "  ###     ###     ###  ",
    " #ooo#   #ooo#   #ooo# ",
    " #ooo#   #ooo#   #ooo# ",
    "  #o#     #o#     #o#  ",
    " #ooo#   #ooo#   #ooo# ",
    "#ooooo# #ooooo# #ooooo#",
    "#ooooo# #ooooo# #ooooo#",
    "####### ####### #######",
]

GAME_PIECE = [
    "   ###   ",
    "  #ooo#  ",
    "  #ooo#  ",
    "   #o#   ",
    "  #ooo#  ",
    "   #o#   ",
    "   #o#   ",
    "  #ooo#  ",
    " #ooooo# ",
    "#ooooooo#",
    "#########",
]

ARROW = [
    "#           ",
    "##          ",
    "#o#         ",
    "#oo#        ",
    "#ooo#       ",
    "#oooo#      ",
    "#ooooo#     ",
    "#oooooo#    ",
    "#ooooooo#   ",
    "#oooooooo#  ",
    "#ooooo##### ",
    "#oo#oo#     ",
    "#o# #oo#    ",
    "##  #oo#    ",
    "#    #oo#   ",
    "     #oo#   ",
    "      ##    ",
]


def cursor_grid(parts):
    """parts: (drawing, left, top); later parts drawn over earlier ones."""
    cells = {'#': 1, 'o': 2}
    grid = [[0] * 32 for _ in range(32)]
    for rows, left, top in parts:
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c in cells:
                    grid[top + y][left + x] = cells[c]
    return grid


# The drop cursors: the avatar always at the same place, its top-left corner the hot spot (the
# dragged window's corner lands there); what it is dropped on drawn above it, centred.
DROP_AVATAR = (8, 13)


def drop_cursor(target=None):
    parts = [(AVATAR, *DROP_AVATAR)]
    if target:
        left = DROP_AVATAR[0] + (len(AVATAR[0]) - len(target[0])) // 2
        parts.append((target, max(0, left), DROP_AVATAR[1] - 2 - len(target)))
    return cursor(cursor_grid(parts), DROP_AVATAR)


def member_cursor():
    return cursor(cursor_grid([(AVATAR, 14, 6), (ARROW, 0, 0)]), (0, 0))


ART = {
    'avatar_face_sad.bmp': lambda: avatar_face(face_sad),
    'avatar_face_normal.bmp': lambda: avatar_face(face_normal),
    'avatar_face_angry.bmp': lambda: avatar_face(face_angry),
    'avatar_face_happy.bmp': lambda: avatar_face(face_happy),
    'avatar_not_fetched.bmp': not_fetched,
    'avatar_awaited.bmp': awaited,
    'avatar_muted.bmp': muted,
    'game_table.bmp': game_table,
    'tour_coach.bmp': coach,
    'tour_car.bmp': car,
    'indicator_16_or.bmp': lambda: indicator_pair(INDICATOR_16, False),
    'indicator_16_and.bmp': lambda: indicator_pair(INDICATOR_16, True),
    'indicator_12_or.bmp': lambda: indicator_pair(INDICATOR_12, False),
    'indicator_12_and.bmp': lambda: indicator_pair(INDICATOR_12, True),
    'drop_avatar.cur': drop_cursor,
    'drop_member.cur': lambda: drop_cursor(WINDOW_FRAME),
    'drop_group.cur': lambda: drop_cursor(FIGURES),
    'drop_game.cur': lambda: drop_cursor(GAME_PIECE),
    'member.cur': member_cursor,
}

"""Art of the chat window's top bar: the four looks of each button of toolbar 0 (hot, normal,
disabled, pressed; one size per button, drawn opaque over the whole button) and the program's
icon 128 (32 x 32 and 16 x 16). Icons are drawn on a 32 x 32 grid centred in the button and
sampled 3 x 3 per pixel, so their edges are smooth at the buttons' size."""
import math

from artlib import bmp24, icon_file, icon_image, mix, polygon

BUTTON_H = 32
SAMPLES = 3

PANEL_TOP, PANEL_BOTTOM = (236, 238, 244), (190, 197, 214)
HOT_TOP, HOT_BOTTOM = (255, 255, 255), (214, 226, 248)
LIGHT_EDGE, DARK_EDGE, FRAME = (255, 255, 255), (110, 118, 138), (80, 96, 140)


# ---- icon shapes: functions from a point of the 32 x 32 grid to a colour, or None ----

def _arrow(pointing_left):
    body, rim = (58, 156, 72), (24, 92, 36)
    outline = polygon([(4, 16), (15, 5), (15, 11), (28, 11), (28, 21), (15, 21), (15, 27)])
    inner = polygon([(6.5, 16), (13.5, 8.5), (13.5, 12.5), (26.5, 12.5), (26.5, 19.5), (13.5, 19.5), (13.5, 23.5)])

    def shape(x, y):
        if not pointing_left:
            x = 32 - x
        if inner(x, y):
            return mix((120, 206, 130), body, y / 32)
        if outline(x, y):
            return rim
        return None
    return shape


def _stop(x, y):
    # An octagon with a white bar across it.
    dx, dy = abs(x - 16), abs(y - 16)
    r = max(dx, dy, (dx + dy) / 1.4142)
    if r <= 10.5:
        if dy <= 2 and dx <= 7:
            return (255, 255, 255)
        return mix((240, 90, 80), (176, 24, 24), y / 32)
    if r <= 12:
        return (110, 12, 12)
    return None


_RELOAD_HEAD = polygon([(19, 3), (29, 9), (19, 15)])


def _reload(x, y):
    # Most of a ring, open at the upper right, with an arrow head at the open end.
    dx, dy = x - 16, y - 16
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(-dy, dx)) % 360
    if _RELOAD_HEAD(x, y):
        return (36, 84, 170)
    if 7 <= r <= 11 and not (10 <= angle <= 80):
        return mix((90, 150, 232), (36, 84, 170), (r - 7) / 4)
    return None


_HOME_ROOF = polygon([(16, 4), (29, 16), (3, 16)])


def _home(x, y):
    if _HOME_ROOF(x, y):
        return mix((226, 80, 60), (150, 36, 28), y / 16)
    if 7 <= x <= 25 and 16 <= y <= 28:
        if 14 <= x <= 18 and 20 <= y <= 28:
            return (112, 70, 36)
        if 9 <= x <= 12 and 18 <= y <= 21:
            return (150, 200, 240)
        return (240, 222, 176) if 8 <= x <= 24 and y <= 27 else (120, 90, 60)
    return None


def _community(x, y):
    # Two people: heads and shoulders, one behind the other.
    for cx, colour in ((21, (90, 120, 200)), (12, (230, 140, 40))):
        head = math.hypot(x - cx, y - 10)
        shoulders = math.hypot((x - cx) / 1.35, y - 27)
        if head <= 5:
            return (244, 206, 170) if head <= 4 else (120, 80, 50)
        if shoulders <= 9 and y <= 28:
            return colour if shoulders <= 8 else mix(colour, (0, 0, 0), 0.5)
    return None


def _die(x, y):
    if 5 <= x <= 27 and 5 <= y <= 27:
        edge = min(x - 5, 27 - x, y - 5, 27 - y)
        if edge < 1:
            return (60, 60, 70)
        for px, py in ((11, 11), (16, 16), (21, 21), (21, 11), (11, 21)):
            if math.hypot(x - px, y - py) <= 2.2:
                return (200, 30, 40)
        return mix((255, 255, 255), (214, 214, 222), (x + y) / 64)
    return None


def _padlock(x, y):
    shackle = math.hypot(x - 16, y - 13)
    if y <= 14 and 5.5 <= shackle <= 8.5:
        return (150, 156, 170)
    if 7 <= x <= 25 and 14 <= y <= 28:
        if math.hypot(x - 16, y - 19.5) <= 2.2 or (15 <= x <= 17 and 20 <= y <= 25):
            return (60, 40, 10)
        edge = min(x - 7, 25 - x, y - 14, 28 - y)
        return (150, 110, 10) if edge < 1 else mix((255, 214, 80), (214, 160, 20), (y - 14) / 14)
    return None


def _book(x, y):
    # An open book seen from above: two pages with lines of text and a spine.
    if 3 <= x <= 29 and 7 <= y <= 26:
        if abs(x - 16) < 1:
            return (90, 50, 20)
        sag = abs(x - 16) / 13 * 3
        if y < 7 + 3 - sag or y > 26 - sag:
            return None
        if y >= 26 - sag - 1.2:
            return (140, 90, 40)
        if 6 <= abs(x - 16) <= 11 and int(y) % 3 == 0 and 11 <= y <= 22:
            return (120, 130, 150)
        return (252, 250, 240)
    return None


def _logo(x, y):
    # A stylised letter P in a blue disc, for the "Powered by" button.
    dx, dy = x - 16, y - 16
    r = math.hypot(dx, dy)
    if r > 13:
        return None
    if r > 12:
        return (20, 40, 100)
    bowl = math.hypot(x - 17.5, y - 12.5)
    if (10 <= x <= 13 and 7 <= y <= 25) or (bowl <= 6 and bowl >= 3 and x >= 12) or \
            (12 <= x <= 17.5 and (7 <= y <= 10 or 15 <= y <= 18)):
        return (255, 255, 255)
    return mix((90, 140, 230), (30, 60, 160), (dx + dy + 26) / 52)


# ---- the four looks ----

def _grey(colour):
    level = int(round(0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]))
    return mix((level, level, level), PANEL_TOP, 0.45)


def _icon_sample(shape, x, y, look):
    """The icon's colour at the button pixel (x, y), mixed over the samples, or None."""
    hits = []
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
            if c is not None:
                hits.append(c)
    if not hits:
        return None, 0.0
    colour = tuple(sum(c[i] for c in hits) / len(hits) for i in range(3))
    colour = tuple(int(round(v)) for v in colour)
    if look == 'disabled':
        colour = _grey(colour)
    return colour, len(hits) / SAMPLES ** 2


def button(shape, width, look):
    """One look of a button of the given width: 'hot', 'normal', 'disabled' or 'pressed'."""
    shift = 1 if look == 'pressed' else 0
    left = (width - 32) // 2
    pixels = []
    for y in range(BUTTON_H):
        t = y / (BUTTON_H - 1)
        row = []
        for x in range(width):
            if look in ('hot', 'pressed'):
                back = mix(HOT_TOP, HOT_BOTTOM, t) if look == 'hot' else mix(HOT_BOTTOM, HOT_TOP, t)
            else:
                back = mix(PANEL_TOP, PANEL_BOTTOM, t)
            colour, cover = _icon_sample(shape, x - left - shift, y - shift, look)
            pixel = back if colour is None else mix(back, colour, cover)
            edge_top_left = x == 0 or y == 0
            edge_bottom_right = x == width - 1 or y == BUTTON_H - 1
            if look == 'hot' and (edge_top_left or edge_bottom_right):
                pixel = LIGHT_EDGE if edge_top_left else FRAME
            elif look == 'pressed' and (edge_top_left or edge_bottom_right):
                pixel = DARK_EDGE if edge_top_left else LIGHT_EDGE
            row.append(pixel)
        pixels.append(row)
    return pixels


# Toolbar 0 of the resource library: the shape, the width and the pictures (hot, normal,
# disabled, pressed) of each button in its order.
BUTTONS = [
    ('back', _arrow(True), 40, (442, 415, 384, 508)),
    ('forward', _arrow(False), 40, (443, 421, 388, 509)),
    ('stop', _stop, 40, (444, 412, 393, 510)),
    ('reload', _reload, 40, (445, 426, 392, 511)),
    ('home', _home, 40, (446, 423, 390, 512)),
    ('community', _community, 40, (550, 553, 551, 552)),
    ('game', _die, 40, (519, 521, 520, 522)),
    ('private', _padlock, 40, (523, 525, 524, 526)),
    ('directory', _book, 40, (325, 425, 391, 514)),
]
LOOKS = ('hot', 'normal', 'disabled', 'pressed')
# The "Powered by" button has one picture for all four looks.
LOGO_WIDTH = 48


def _bitmap(shape, width, look):
    return lambda: bmp24(button(shape, width, look))


# ---- icon 128 ----

def app_icon():
    """32 x 32 first, then 16 x 16."""
    return icon_file([icon_image(_logo, 32, SAMPLES), icon_image(_logo, 16, SAMPLES)])


ART = {'app.ico': app_icon}
for _name, _shape, _width, _ids in BUTTONS:
    for _look in LOOKS:
        ART['toolbar_%s_%s.bmp' % (_name, _look)] = _bitmap(_shape, _width, _look)
ART['toolbar_powered.bmp'] = _bitmap(_logo, LOGO_WIDTH, 'normal')

"""The buddy panel's pictures: its Add, Send IM and Search buttons (normal, pressed, disabled;
rounded, their corners the transparent grey (192, 192, 192)), the list's expand icon (16 x 16,
the closed box at the left half, the open one at the right) and the drag cursor. Captions are
drawn from a small pixel font of their own."""
from artlib import bmp24, caption_width, cursor, draw_caption, mix

GREY = (192, 192, 192)
GLYPHS = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['111', '010', '010', '010', '010', '010', '111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'a': ['0000', '0000', '0110', '0001', '0111', '1001', '0111'],
    'c': ['0000', '0000', '0111', '1000', '1000', '1000', '0111'],
    'd': ['0001', '0001', '0111', '1001', '1001', '1001', '0111'],
    'e': ['0000', '0000', '0110', '1001', '1111', '1000', '0111'],
    'h': ['1000', '1000', '1110', '1001', '1001', '1001', '1001'],
    'n': ['0000', '0000', '1110', '1001', '1001', '1001', '1001'],
    'r': ['000', '000', '101', '110', '100', '100', '100'],
    ' ': ['00', '00', '00', '00', '00', '00', '00'],
}
# The states: fill at the top and bottom, caption colour, and how far the caption is pushed.
STATES = {
    'normal': ((226, 236, 250), (170, 196, 232), (20, 40, 120), 0),
    'pressed': ((150, 178, 222), (196, 214, 240), (10, 25, 90), 1),
    'disabled': ((224, 224, 224), (200, 200, 200), (150, 150, 150), 0),
}
RIM = (60, 80, 140)


def button(width, text, state, height=21, glyphs=GLYPHS):
    top, bottom, ink, push = STATES[state]
    rim = RIM if state != 'disabled' else (150, 150, 150)
    radius = 5
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            # Rounded corners: outside the radius the grey shows the parent through.
            cx = min(max(x, radius), width - 1 - radius)
            cy = min(max(y, radius), height - 1 - radius)
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d > radius + 0.5:
                row.append(GREY)
            elif d > radius - 0.5 or x in (0, width - 1) or y in (0, height - 1):
                row.append(rim)
            else:
                row.append(mix(top, bottom, y / (height - 1)))
        rows.append(row)
    draw_caption(rows, glyphs, text, (width - caption_width(glyphs, text)) // 2 + push, (height - 7) // 2 + push, ink)
    return bmp24(rows)


def expand_icon():
    """16 x 16: two 8 x 16 halves, each a 7 x 7 box at the bottom, + (closed) and - (open)."""
    rows = [[(255, 255, 255)] * 16 for _ in range(16)]
    for half in (0, 1):
        x0, y0 = half * 8, 8
        for i in range(7):
            for x, y in ((x0 + i, y0), (x0 + i, y0 + 6), (x0, y0 + i), (x0 + 6, y0 + i)):
                rows[y][x] = (128, 128, 128)
        for i in range(1, 6):
            rows[y0 + 3][x0 + i] = (0, 0, 0)
            if half == 0:
                rows[y0 + i][x0 + 3] = (0, 0, 0)
    return bmp24(rows)


def drag_cursor():
    """An arrow with a small person's card below its point: the list's drag cursor."""
    grid = [[0] * 32 for _ in range(32)]
    for y in range(12):
        for x in range(y + 1):
            grid[y][x] = 1 if x in (0, y) or y == 11 else 2
    for y in range(14, 24):
        for x in range(6, 20):
            grid[y][x] = 1 if y in (14, 23) or x in (6, 19) else 2
    for y, x in ((16, 12), (16, 13), (17, 11), (17, 14), (18, 12), (18, 13)):
        grid[y][x] = 1
    for x in range(9, 17):
        grid[21][x] = 1
    return cursor(grid, (0, 0))


ART = {
    'add.bmp': lambda: button(40, 'Add', 'normal'),
    'add_pressed.bmp': lambda: button(40, 'Add', 'pressed'),
    'add_disabled.bmp': lambda: button(40, 'Add', 'disabled'),
    'send.bmp': lambda: button(62, 'Send IM', 'normal'),
    'send_pressed.bmp': lambda: button(62, 'Send IM', 'pressed'),
    'send_disabled.bmp': lambda: button(62, 'Send IM', 'disabled'),
    'search.bmp': lambda: button(59, 'Search', 'normal'),
    'search_pressed.bmp': lambda: button(59, 'Search', 'pressed'),
    'search_disabled.bmp': lambda: button(59, 'Search', 'disabled'),
    'expand.bmp': expand_icon,
    'drag.cur': drag_cursor,
}

"""The frame's status strip, one picture per connection state, 190 x 20: the tab colour's pale
blue with a darker rim along the top, a lamp at the left (green active, amber away, grey ring
hidden, red signed off) and the state's word beside it in a small pixel font. The signed-off
picture's pixel (6, 6) is also the buddy panel's tab colour, so it stays the plain pale blue."""
from artlib import bmp24, draw_caption, mix
from draw_panel import GLYPHS as PANEL_GLYPHS

SIZE = (190, 20)
BACK = (214, 226, 244)
RIM = (120, 140, 190)
INK = (20, 40, 120)
LAMP = (16, 10)  # the lamp's centre, clear of pixel (6, 6)
# The panel's pixel font, with the letters the state words add.
GLYPHS = {
    **PANEL_GLYPHS,
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'f': ['0011', '0100', '1110', '0100', '0100', '0100', '0100'],
    'i': ['1', '0', '1', '1', '1', '1', '1'],
    'l': ['1', '1', '1', '1', '1', '1', '1'],
    't': ['010', '010', '111', '010', '010', '010', '001'],
    'v': ['00000', '00000', '10001', '10001', '01010', '01010', '00100'],
    'w': ['00000', '00000', '10001', '10001', '10101', '10101', '01010'],
    'y': ['0000', '0000', '1001', '1001', '0111', '0001', '1110'],
    'o': ['0000', '0000', '0110', '1001', '1001', '1001', '0110'],
}


def strip(word, lamp, hollow=False):
    w, h = SIZE
    rows = [[RIM if y == 0 else BACK for _ in range(w)] for y in range(h)]
    cx, cy = LAMP
    for y in range(h):
        for x in range(w):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= 25 and not (hollow and d2 <= 9):
                rows[y][x] = mix(mix(lamp, (255, 255, 255), 0.5), lamp, min(1.0, d2 / 16))
            elif 25 < d2 <= 36:
                rows[y][x] = mix(lamp, (0, 0, 0), 0.4)
    draw_caption(rows, GLYPHS, word, 28, 7, INK)
    return bmp24(rows)


ART = {
    'strip_offline.bmp': lambda: strip('Offline', (200, 40, 40)),
    'strip_active.bmp': lambda: strip('Active', (40, 170, 60)),
    'strip_away.bmp': lambda: strip('Away', (230, 160, 20)),
    'strip_hidden.bmp': lambda: strip('Hidden', (140, 140, 140), hollow=True),
}

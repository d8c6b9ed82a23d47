"""Artwork of the Participate button over the place's page during an auditorium question, 96 x 44
each: bitmap 400 (normal), 399 (pressed: the face sunk, the word one pixel lower and right) and
401 (highlighted, the blink: a warm face). A raised face with the word "PARTICIPATE" in a small
block font. Nothing is the resource library's colour 0 (204, 204, 204), so no pixel of the
pictures drops out."""
from artlib import bmp8, caption_width, draw_caption

WIDTH, HEIGHT = 96, 44
FACE, LIGHT, SHADOW, DARK, TEXT, HOT, HOT_TEXT = range(7)
PALETTE = [(192, 192, 200), (255, 255, 255), (128, 128, 136), (32, 32, 40), (0, 0, 128),
           (255, 200, 64), (128, 0, 0)]

# 5 x 7 glyphs of the letters the word needs.
GLYPHS = {
    'P': ['1111.', '1...1', '1...1', '1111.', '1....', '1....', '1....'],
    'A': ['.111.', '1...1', '1...1', '11111', '1...1', '1...1', '1...1'],
    'R': ['1111.', '1...1', '1...1', '1111.', '1.1..', '1..1.', '1...1'],
    'T': ['11111', '..1..', '..1..', '..1..', '..1..', '..1..', '..1..'],
    'I': ['111', '.1.', '.1.', '.1.', '.1.', '.1.', '111'],
    'C': ['.1111', '1....', '1....', '1....', '1....', '1....', '.1111'],
    'E': ['11111', '1....', '1....', '1111.', '1....', '1....', '11111'],
}
WORD = 'PARTICIPATE'


def _button(face, text, pressed):
    rows = [[face] * WIDTH for _ in range(HEIGHT)]
    top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    for x in range(WIDTH):
        rows[0][x] = top_left
        rows[HEIGHT - 1][x] = bottom_right
    for y in range(HEIGHT):
        rows[y][0] = top_left
        rows[y][WIDTH - 1] = bottom_right
    if not pressed:
        for x in range(1, WIDTH - 1):
            rows[HEIGHT - 2][x] = SHADOW
        for y in range(1, HEIGHT - 1):
            rows[y][WIDTH - 2] = SHADOW
    shift = 1 if pressed else 0
    draw_caption(rows, GLYPHS, WORD, (WIDTH - caption_width(GLYPHS, WORD)) // 2 + shift, (HEIGHT - 7) // 2 + shift,
                 text)
    return bmp8(rows, PALETTE)


ART = {
    'participate_normal.bmp': lambda: _button(FACE, TEXT, False),
    'participate_pressed.bmp': lambda: _button(FACE, TEXT, True),
    'participate_blink.bmp': lambda: _button(HOT, HOT_TEXT, False),
}

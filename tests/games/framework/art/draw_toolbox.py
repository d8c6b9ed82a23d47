"""The toolbox picture (bitmap 1) of the framework tests' control, 12 x 10: a board of two greens
in a dark frame, with a red top-left and a blue bottom-right corner so a test finds where the
picture landed."""
from artlib import bmp8

FRAME, LIGHT, DARK, RED, BLUE = range(5)
PALETTE = [(40, 40, 40), (120, 200, 120), (30, 120, 30), (200, 30, 30), (30, 30, 200)]
WIDTH, HEIGHT = 12, 10


def toolbox():
    rows = [[FRAME] * WIDTH for _ in range(HEIGHT)]
    for y in range(1, HEIGHT - 1):
        for x in range(1, WIDTH - 1):
            rows[y][x] = LIGHT if (x + y) % 2 else DARK
    rows[0][0] = RED
    rows[HEIGHT - 1][WIDTH - 1] = BLUE
    return bmp8(rows, PALETTE)


ART = {'toolbox.bmp': toolbox}

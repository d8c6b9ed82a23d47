"""Pictures of the board tests, small enough that a test names every pixel it checks:
- board_background.bmp, 40 x 30: green left half, navy right half, a white pixel at (0, 0);
- frame_strip.bmp, 16 x 64: four 16 x 16 frames filled with red, green, blue and yellow, each with
  a black 4 x 4 square at its top-left (transparent when the sprite is masked);
- state_0.bmp .. state_4.bmp, 8 x 8: one colour each, the pictures of a button's five states;
- board_cursor.cur: a black square with a white middle, hot spot (8, 8).
resources/art/make_art.py writes them."""
from artlib import bmp8, cursor

BACKGROUND = [(0, 128, 0), (0, 0, 128), (255, 255, 255)]
FRAMES = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
STATES = [(10, 20, 30), (40, 50, 60), (70, 80, 90), (100, 110, 120), (130, 140, 150)]


def background():
    rows = [[0 if x < 20 else 1 for x in range(40)] for _ in range(30)]
    rows[0][0] = 2
    return bmp8(rows, BACKGROUND)


def strip():
    rows = []
    for frame in range(4):
        for y in range(16):
            rows.append([0 if x < 4 and y < 4 else frame + 1 for x in range(16)])
    return bmp8(rows, FRAMES)


def state(index):
    return bmp8([[0] * 8 for _ in range(8)], [STATES[index]])


def board_cursor():
    grid = [[0] * 32 for _ in range(32)]
    for y in range(16):
        for x in range(16):
            grid[y][x] = 2 if 4 <= x < 12 and 4 <= y < 12 else 1
    return cursor(grid, (8, 8))


ART = {'board_background.bmp': background, 'frame_strip.bmp': strip, 'board_cursor.cur': board_cursor}
ART.update({'state_%d.bmp' % i: (lambda i=i: state(i)) for i in range(5)})

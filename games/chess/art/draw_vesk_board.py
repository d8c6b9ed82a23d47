"""The chess board's backgrounds and the plug-in's small pictures, over the module palette:
- board_white.bmp and board_black.bmp, 460 x 320: the perspective board of 64 squares, each pixel
  coloured by the square the board's own point-to-square arithmetic finds there (a1 dark), on a
  walnut table; the near edge's band is light in white's view and dark in black's;
- table.gif: the table picture of the game's seat list (the two players' seats below the board,
  the four viewers' along the top, each where string 103 puts it);
- pointer.cur: the cursor over a legal target (a ring with a cross, hot spot in the middle);
- toolbox.bmp: the control's picture in a design view (a 2 x 2 board)."""
from artlib import cursor, gif, module_bmp, MODULE_PALETTE, nearest
from vesk_shapes import TOP, Y, point_to_square

WIDTH, HEIGHT = 460, 320
LIGHT, DARK = nearest((218, 182, 85)), nearest((145, 72, 0))
TABLE, GRAIN, EDGE = nearest((72, 36, 0)), nearest((109, 72, 36)), nearest((36, 36, 0))
NEAR_BAND = {'white': nearest((255, 255, 255)), 'black': nearest((36, 36, 0))}
# The seat list's rectangles (x, y, w, h) and their cushions' colours.
SEATS = [((7, 53, 24, 32), (236, 226, 200)), ((41, 53, 24, 32), (72, 72, 85))] + [
    ((x, 3, 18, 24), (109, 145, 182)) for x in (5, 28, 61, 84)]


def square_colour(row, column):
    """Screen squares are the board's squares in white's view and turned round in black's; both
    keep a square's colour, since row + column keeps its parity."""
    return DARK if (row + column) % 2 else LIGHT


def board(view):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            square = point_to_square(x, y)
            if square:
                row.append(square_colour(*square))
            elif Y[-1] <= y <= Y[-1] + 6 and 20 <= x <= 398:
                row.append(NEAR_BAND[view])
            elif y == TOP - 1 and point_to_square(x, TOP):
                row.append(EDGE)
            else:
                row.append(GRAIN if (x * 7 + y * 3) % 23 < 2 else TABLE)
        rows.append(row)
    return module_bmp(rows)


def table():
    """104 x 88: a small board on a table between the seats."""
    rows = [[0] * 104 for _ in range(88)]
    wood = nearest((145, 109, 36))
    for y in range(30, 51):
        for x in range(10, 95):
            rows[y][x] = wood
    for y in range(33, 48):
        for x in range(30, 75):
            rows[y][x] = DARK if ((x - 30) // 6 + (y - 33) // 4) % 2 else LIGHT
    for (x0, y0, w, h), colour in SEATS:
        cushion, rim = nearest(colour), nearest((36, 36, 0))
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                edge = x in (x0, x0 + w - 1) or y in (y0, y0 + h - 1)
                rows[y][x] = rim if edge else cushion
    return gif(rows, MODULE_PALETTE, transparent=0)


def pointer():
    grid = [[0] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            d = ((x - 15) ** 2 + (y - 15) ** 2) ** 0.5
            if 9 <= d <= 11 or (abs(x - 15) <= 1 and 4 <= y <= 26) or (abs(y - 15) <= 1 and 4 <= x <= 26):
                grid[y][x] = 1 if 9.6 <= d <= 10.4 or x == 15 or y == 15 else 2
    return cursor(grid, (15, 15))


def toolbox():
    return module_bmp([[DARK if (x // 8 + y // 8) % 2 else LIGHT for x in range(16)] for y in range(15)])


ART = {
    'board_white.bmp': lambda: board('white'),
    'board_black.bmp': lambda: board('black'),
    'table.gif': table,
    'pointer.cur': pointer,
    'toolbox.bmp': toolbox,
}

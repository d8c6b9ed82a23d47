"""Artwork of the Community Servers list: bitmap 267 (16 x 16), the mark of the server in use, a
small server cabinet with a green light and a lightning bolt of connection in front of it, on the
list's white."""
from artlib import bmp8

WHITE, CASE, CASE_LIGHT, CASE_DARK, SLOT, LIGHT_ON, BOLT, BOLT_RIM = range(8)
PALETTE = [(255, 255, 255), (150, 160, 180), (210, 215, 230), (70, 75, 95), (40, 40, 50),
           (0, 200, 60), (255, 210, 0), (180, 110, 0)]


def current_server():
    rows = [[WHITE] * 16 for _ in range(16)]
    # The cabinet: a box with a lit left and top edge and a dark right and bottom edge.
    for y in range(1, 15):
        for x in range(2, 10):
            rows[y][x] = CASE
        rows[y][2] = CASE_LIGHT
        rows[y][9] = CASE_DARK
    for x in range(2, 10):
        rows[1][x] = CASE_LIGHT
        rows[14][x] = CASE_DARK
    # Two drive slots and the green light of a live connection.
    for y in (4, 7):
        for x in range(4, 8):
            rows[y][x] = SLOT
    for y in (11, 12):
        for x in (4, 5):
            rows[y][x] = LIGHT_ON
    # The bolt in front, lower right.
    bolt = [(12, 3), (11, 4), (12, 4), (10, 5), (11, 5), (10, 6), (11, 6), (12, 6), (13, 6),
            (12, 7), (13, 7), (11, 8), (12, 8), (11, 9), (10, 10), (11, 10), (10, 11)]
    for x, y in bolt:
        rows[y + 2][x] = BOLT
    for x, y in bolt:
        for dx, dy in ((1, 0), (0, 1)):
            if 0 <= y + 2 + dy < 16 and 0 <= x + dx < 16 and rows[y + 2 + dy][x + dx] in (WHITE, CASE):
                rows[y + 2 + dy][x + dx] = BOLT_RIM
    return bmp8(rows, PALETTE)


ART = {'servers_current.bmp': current_server}

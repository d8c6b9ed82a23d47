"""The board pictures, 500 x 320, of the module palette's colours: lorvex_board_seat1.bmp (the
side-0 view of seat 1), lorvex_board_seat2.bmp (the side-1 view of seat 2, one pixel right and
down) and lorvex_board_viewers.bmp (the side-0 view). Each shows a wooden frame, the two quarters
of felt with their six points a row, the bar, the borne-off trays beside the turn lights and the
start trays at the right, all where lorvex_layout.py's constants put the pieces."""
from artlib import module_bmp, nearest

from lorvex_layout import (BOARD_HEIGHT, BOARD_WIDTH, BOTTOM_BAND, PIECE, POINT_WIDTH, QUARTER_WIDTH, TOP_BAND,
                           VIEWS)

WOOD, WOOD_DARK, FELT, POINT_RED, POINT_CREAM, TRAY, TRAY_RIM, PANEL = (
    nearest(c) for c in ((145, 109, 0), (109, 72, 0), (0, 109, 85), (182, 36, 0), (218, 182, 109),
                         (72, 36, 0), (182, 145, 85), (109, 72, 85)))


def _fill(rows, left, top, right, bottom, colour):
    for y in range(max(0, top), min(BOARD_HEIGHT, bottom)):
        row = rows[y]
        for x in range(max(0, left), min(BOARD_WIDTH, right)):
            row[x] = colour


def _tray(rows, left, top, right, bottom):
    _fill(rows, left - 1, top - 1, right + 1, bottom + 1, TRAY_RIM)
    _fill(rows, left, top, right, bottom, TRAY)


def _point(rows, left, base, apex, colour):
    """A triangle 26 wide at its base row, narrowing to a pixel at the apex row."""
    step = 1 if apex > base else -1
    height = abs(apex - base)
    for i, y in enumerate(range(base, apex, step)):
        half = PIECE / 2 * (1 - i / height)
        for x in range(left, left + PIECE):
            if abs(x + 0.5 - (left + PIECE / 2)) <= half:
                rows[y][x] = colour


def board(view):
    v = VIEWS[view]
    dx, dy = v['offset']
    rows = [[WOOD] * BOARD_WIDTH for _ in range(BOARD_HEIGHT)]
    # Felt of the two quarters, the bar between them.
    for q in (v['q1'], v['q2']):
        _fill(rows, q + dx - 2, 5 + dy, q + QUARTER_WIDTH + dx, 315 + dy, FELT)
    _fill(rows, v['bar'] + dx, 5 + dy, v['bar'] + PIECE + dx, 315 + dy, WOOD_DARK)
    # Points: column v of a quarter lies 28 apart; colours alternate along each row.
    for column in range(6):
        for q, first in ((v['q1'], 0), (v['q2'], 1)):
            left = q + POINT_WIDTH * column + dx
            top_colour = POINT_RED if (column + first) % 2 == 0 else POINT_CREAM
            bottom_colour = POINT_CREAM if top_colour == POINT_RED else POINT_RED
            _point(rows, left, TOP_BAND[0] + dy, TOP_BAND[1] - 4 + dy, top_colour)
            _point(rows, left, BOTTOM_BAND[1] + dy, BOTTOM_BAND[0] + 4 + dy, bottom_colour)
    # The column of the turn lights, avatars and borne-off trays; the panel of the buttons.
    trays = min(v['own_tray'], v['opposing_tray'])
    _tray(rows, trays - 2 + dx, 48 + dy, trays + 24 + dx, 157 + dy)
    _tray(rows, trays - 2 + dx, 200 + dy, trays + 24 + dx, 314 + dy)
    _fill(rows, 407, 0, 468, BOARD_HEIGHT, PANEL)
    # Start trays: the own one at the top, the opposing one at the bottom.
    _tray(rows, v['start_trays'] - 1 + dx, 18 + dy, v['start_trays'] + PIECE + 1 + dx, 154 + dy)
    _tray(rows, v['start_trays'] - 1 + dx, 176 + dy, v['start_trays'] + PIECE + 1 + dx, 308 + dy)
    return module_bmp(rows)


ART = {
    'lorvex_board_seat1.bmp': lambda: board('side0'),
    'lorvex_board_seat2.bmp': lambda: board('side1'),
    'lorvex_board_viewers.bmp': lambda: board('side0'),
}

"""Artwork of the room view's files and palettes: bitmap 282, the 12 x 12 marker of the chosen
gesture in the gesture palette's name strip, which is also the gesture button's picture while no
gesture is armed. Its background is the resource library's colour 0 (204, 204, 204), the colour
skinned pictures leave out."""
from artlib import bmp8

BACK, NAVY, LIGHT = 0, 1, 2
PALETTE = [(204, 204, 204), (0, 0, 128), (96, 128, 255)]


def marker_rows(back, body, light):
    """The 12 x 12 right-pointing triangle in palette indexes, light along its upper edge."""
    rows = []
    for y in range(12):
        reach = 2 * min(y, 11 - y) - 1  # how far the triangle reaches right on this row
        row = []
        for x in range(12):
            inside = 2 <= x < 2 + reach
            row.append((light if y <= 5 and x == 2 else body) if inside else back)
        rows.append(row)
    return rows


def gesture_marker():
    """A right-pointing triangle, light along its upper edge."""
    return bmp8(marker_rows(BACK, NAVY, LIGHT), PALETTE)


ART = {'gesture_marker.bmp': gesture_marker}

"""Artwork of the room view's buttons: bitmap 286, the gesture button's picture while it is
disabled (the chosen-gesture marker in greys), and bitmap 453, the tip panel's 32 x 32 bulb.
Backgrounds are the resource library's colour 0 (204, 204, 204), the colour skinned pictures
leave out."""
from artlib import bmp8
from draw_room_files import marker_rows

BACK, DARK, LIGHT, WHITE, YELLOW, AMBER, GREY = 0, 1, 2, 3, 4, 5, 6
PALETTE = [(204, 204, 204), (128, 128, 128), (176, 176, 176), (255, 255, 255), (255, 230, 64),
           (200, 150, 0), (96, 96, 96)]


def gesture_disabled():
    """The right-pointing triangle of bitmap 282, in the greys of a disabled button."""
    return bmp8(marker_rows(BACK, DARK, WHITE), PALETTE)


def tip_bulb():
    """A light bulb: a yellow disc with an amber rim over a grey screw base."""
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            dx, dy = x - 15.5, y - 12.5
            d2 = dx * dx + dy * dy
            if d2 <= 81:
                row.append(WHITE if (dx + 3) ** 2 + (dy + 3) ** 2 <= 6 else YELLOW)
            elif d2 <= 110:
                row.append(AMBER)
            elif 22 <= y <= 29 and 11 <= x <= 20:
                row.append(GREY if y % 2 == 0 else LIGHT)
            else:
                row.append(BACK)
        rows.append(row)
    return bmp8(rows, PALETTE)


ART = {'gesture_disabled.bmp': gesture_disabled, 'tip_bulb.bmp': tip_bulb}

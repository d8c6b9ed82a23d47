"""Bitmap 690 of the "Notice!" dialog, 190 x 36: the right end of a taskbar with its notification
area sunk into it, the yellow buddy-list icon there, and a red arrow pointing at it, so the member
knows where the minimized list went."""
from artlib import bmp24, mix, polygon

SIZE = (190, 36)
BAR = (192, 192, 192)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
YELLOW = (250, 210, 40)
ARROW = (200, 30, 30)
AREA = (120, 8, 186, 30)  # left, top, right, bottom of the notification area
ICON = (140, 19)  # the icon's centre


def notice():
    w, h = SIZE
    rows = [[BAR for _ in range(w)] for _ in range(h)]
    for x in range(w):
        rows[1][x] = LIGHT
    left, top, right, bottom = AREA
    for y in range(top, bottom):
        for x in range(left, right):
            edge = x == left or y == top
            rim = x == right - 1 or y == bottom - 1
            rows[y][x] = SHADOW if edge else LIGHT if rim else BAR
    cx, cy = ICON
    for y in range(h):
        for x in range(w):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= 36:
                rows[y][x] = mix(mix(YELLOW, LIGHT, 0.6), YELLOW, min(1.0, ((x - cx + 2) ** 2 + (y - cy + 2) ** 2) / 30))
            elif d2 <= 49:
                rows[y][x] = mix(YELLOW, (0, 0, 0), 0.5)
    # The arrow from the left, its head just short of the icon.
    inside = polygon([(20, 16), (110, 16), (110, 10), (128, 19), (110, 28), (110, 22), (20, 22)])
    for y in range(h):
        for x in range(w):
            if inside(x + 0.5, y + 0.5):
                rows[y][x] = ARROW
    return bmp24(rows)


ART = {'notice.bmp': notice}

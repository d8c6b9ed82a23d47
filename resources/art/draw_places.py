"""Artwork of the places lists and the places manager: bitmap 299 (16 x 15), the favourites' star
on the Places tab and the Make button; bitmaps 439 and 470 (16 x 15), Prev and Prev pressed, and
469 and 449, Next and Next pressed: a raised or sunken button with a left or right arrow; bitmap
438 (360 x 40), the manager's banner: a sky fading to the horizon with a row of doors, the people
count written over its right end. Backgrounds are the resource library's colour 0 (204, 204, 204)."""
import math

from artlib import bmp8, bmp24, mix, polygon

BACK, FACE, LIGHT, SHADOW, DARK, ARROW, STAR, STAR_RIM = range(8)
PALETTE = [(204, 204, 204), (192, 192, 192), (255, 255, 255), (128, 128, 128), (48, 48, 48),
           (0, 0, 128), (255, 214, 0), (176, 120, 0)]


def star():
    w, h = 16, 15
    points = []
    for i in range(10):
        r = 7.0 if i % 2 == 0 else 3.0
        a = -math.pi / 2 + i * math.pi / 5
        points.append((7.5 + r * math.cos(a), 7.5 + r * math.sin(a)))
    inside = polygon(points)
    rows = [[BACK] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if inside(x + 0.5, y + 0.5):
                rows[y][x] = STAR
    for y in range(h):
        for x in range(w):
            if rows[y][x] == STAR and any(
                    not (0 <= x + dx < w and 0 <= y + dy < h) or rows[y + dy][x + dx] == BACK
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                rows[y][x] = STAR_RIM
    return bmp8(rows, PALETTE)


def page_button(left, pressed):
    w, h = 16, 15
    rows = [[FACE] * w for _ in range(h)]
    top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    for x in range(w):
        rows[0][x] = top_left
        rows[h - 1][x] = bottom_right
    for y in range(h):
        rows[y][0] = top_left
        rows[y][w - 1] = bottom_right
    shift = 1 if pressed else 0
    for i in range(4):
        for y in range(7 - i, 8 + i):
            x = (5 + i if left else 10 - i) + shift
            rows[y + shift][x] = ARROW
    return bmp8(rows, PALETTE)


def banner():
    w, h = 360, 40
    sky_top, sky_low, ground = (40, 70, 150), (170, 200, 235), (90, 120, 70)
    pixels = []
    for y in range(h):
        row = []
        for x in range(w):
            if y < 30:
                row.append(mix(sky_top, sky_low, y / 29))
            else:
                row.append(mix(ground, (60, 80, 50), (y - 30) / 9))
        pixels.append(row)
    # A row of doors standing on the horizon, each a place to go to.
    for i, left in enumerate(range(12, 200, 26)):
        colour = [(180, 60, 50), (210, 170, 60), (70, 120, 170), (120, 80, 150)][i % 4]
        for y in range(14, 30):
            for x in range(left, left + 14):
                pixels[y][x] = colour
        for y in range(14, 30):
            pixels[y][left] = pixels[y][left + 13] = (40, 30, 30)
        for x in range(left, left + 14):
            pixels[14][x] = (40, 30, 30)
        pixels[22][left + 10] = pixels[23][left + 10] = (250, 230, 120)
    return bmp24(pixels)


ART = {
    'places_favourite.bmp': star,
    'places_prev.bmp': lambda: page_button(True, False),
    'places_prev_pressed.bmp': lambda: page_button(True, True),
    'places_next.bmp': lambda: page_button(False, False),
    'places_next_pressed.bmp': lambda: page_button(False, True),
    'places_banner.bmp': banner,
}

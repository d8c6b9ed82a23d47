"""Artwork of the auditorium's events: bitmap 465 (96 x 64), the welcome dialog's background,
stretched over the whole dialog: a stage curtain of soft vertical folds, darker towards the floor,
so that the welcome's text box and buttons stand out in front of it."""
import math

from artlib import bmp8, mix

WIDTH, HEIGHT = 96, 64
# Shades of the curtain from its deepest fold to its lightest ridge.
DEEP, RIDGE = (58, 16, 30), (150, 48, 68)
SHADES = 32
PALETTE = [mix(DEEP, RIDGE, i / (SHADES - 1)) for i in range(SHADES)]
FOLDS = 6


def welcome_background():
    rows = []
    for y in range(HEIGHT):
        fall = 1.0 - 0.45 * y / (HEIGHT - 1)
        row = []
        for x in range(WIDTH):
            fold = 0.5 + 0.5 * math.cos(2 * math.pi * FOLDS * x / WIDTH)
            row.append(int(round((0.35 + 0.65 * fold) * fall * (SHADES - 1))))
        rows.append(row)
    return bmp8(rows, PALETTE)


ART = {'auditorium_welcome.bmp': welcome_background}

"""The application's two start-up pictures. Bitmap 454 is the application palette picture: its
256-entry colour table becomes the palette every picture of the chat client shares (the edition's
20 colours, a 6 x 6 x 6 colour cube and a ramp of panel shades), and the room view stretches it
as the background behind bars, pages and panes, so it is a quiet wash of the panel shades that
keeps its look at any size. Bitmap 210 is the second start-up picture: a small globe on the
panel colour, drawn from the same colour table."""
import math

from artlib import bmp8, mix

# The edition's colour table (GetColor, indexes 0..19).
EDITION = [
    (204, 204, 204), (255, 255, 112), (145, 145, 255), (100, 100, 100), (100, 0, 0),
    (0, 0, 200), (255, 255, 112), (200, 0, 0), (200, 0, 0), (220, 224, 222),
    (206, 209, 209), (187, 193, 190), (250, 211, 54), (94, 52, 250), (0, 105, 170),
    (255, 255, 128), (94, 52, 250), (0, 105, 170), (0, 0, 192), (128, 0, 128),
]
CUBE_FIRST = len(EDITION)
CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
RAMP_FIRST = CUBE_FIRST + len(CUBE)
RAMP_STEPS = 256 - RAMP_FIRST
RAMP_DARK, RAMP_LIGHT = (187, 193, 190), (240, 243, 241)  # colour 11 up to a light panel shade

RAMP = [mix(RAMP_DARK, RAMP_LIGHT, i / (RAMP_STEPS - 1)) for i in range(RAMP_STEPS)]
PALETTE = EDITION + CUBE + RAMP
assert len(PALETTE) == 256


def _nearest(colour):
    return min(range(len(PALETTE)), key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], colour)))


def application_palette():
    """128 x 96: the panel ramp, lighter towards the upper left, with a soft diagonal weave."""
    w, h = 128, 96
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            t = 1.0 - (0.55 * y / (h - 1) + 0.45 * x / (w - 1))
            t += 0.06 * math.sin((x + y) * math.pi / 8)
            step = int(round(max(0.0, min(1.0, t)) * (RAMP_STEPS - 1)))
            row.append(RAMP_FIRST + step)
        rows.append(row)
    return bmp8(rows, PALETTE)


def start_picture():
    """32 x 32: a globe lit from the upper left on the edition's panel colour (9)."""
    size = 32
    panel = 9
    sea, sea_light, land, rim = (0, 102, 204), (102, 153, 255), (51, 153, 51), (0, 51, 102)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - 15.5, y - 15.5
            r = math.hypot(dx, dy)
            if r <= 12.5:
                colour = mix(sea_light, sea, min(1.0, math.hypot(dx + 5, dy + 5) / 18))
                if math.hypot(dx + 4, dy - 3) < 5 or math.hypot(dx - 5, dy + 4) < 4:
                    colour = land
                row.append(_nearest(colour))
            elif r <= 13.5:
                row.append(_nearest(rim))
            else:
                row.append(panel)
        rows.append(row)
    return bmp8(rows, PALETTE)


ART = {'app_palette.bmp': application_palette, 'start_picture.bmp': start_picture}

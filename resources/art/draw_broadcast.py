"""Art of the broadcast page.

Bitmap 268 (24-bit, 96 x 72) is the picture the "What's Hot" page shows while no broadcast is on
display: a radio mast sending rings of waves over a warm sky, so that the page reads as the place
news arrive in even before the first one has."""
import math

from artlib import bmp24, mix

W, H = 96, 72
SKY_TOP, SKY_LOW = (255, 204, 102), (255, 246, 220)
WAVE = (204, 51, 0)
MAST, MAST_LIGHT = (60, 60, 80), (130, 130, 150)
GROUND = (90, 140, 70)
MAST_X, MAST_TOP, GROUND_Y = 48, 22, 62


def _mast(x, y):
    """The lattice mast: a narrow triangle with cross braces, from its tip down to the ground."""
    if y < MAST_TOP or y >= GROUND_Y:
        return None
    half = 1 + (y - MAST_TOP) * 9 // (GROUND_Y - MAST_TOP)
    dx = abs(x - MAST_X)
    if dx > half:
        return None
    if dx >= half - 1 or (y - MAST_TOP) % 8 == 0 or abs(dx - (y - MAST_TOP) % 8 * half // 8) == 0:
        return MAST
    return None


def idle_picture():
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            colour = mix(SKY_TOP, SKY_LOW, y / (H - 1))
            if y >= GROUND_Y:
                colour = mix(GROUND, (60, 100, 50), (y - GROUND_Y) / (H - GROUND_Y))
            # Three arcs of waves either side of the tip, fading outwards.
            r = math.hypot(x - MAST_X, (y - MAST_TOP) * 1.2)
            if y < GROUND_Y - 14 and abs(x - MAST_X) > 3:
                for ring in (9, 17, 25):
                    if abs(r - ring) < 1.2:
                        colour = mix(WAVE, colour, (ring - 9) / 30)
            part = _mast(x, y)
            if part:
                colour = part
            if math.hypot(x - MAST_X, y - (MAST_TOP - 3)) < 3:
                colour = MAST_LIGHT if math.hypot(x - MAST_X + 1, y - MAST_TOP + 4) < 1.2 else WAVE
            row.append(colour)
        rows.append(row)
    return bmp24(rows)


ART = {
    'broadcast_idle.bmp': idle_picture,
}

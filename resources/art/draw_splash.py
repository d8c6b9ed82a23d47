"""The splash picture (bitmap 272, 250 x 250) that stands on the screen while the chat window is
being built: a dusk sky over a globe with two chat balloons, framed in the edition's dark blue.
It uses the application palette's colours, so it keeps them when the palette is realised."""
import math

from artlib import bmp8, mix
from draw_app_pictures import PALETTE

SIZE = 250
FRAME = (0, 0, 192)          # edition colour 18
SKY_TOP, SKY_LOW = (0, 51, 102), (102, 153, 255)
SEA, SEA_LIGHT, LAND, RIM = (0, 102, 204), (102, 153, 255), (51, 153, 51), (0, 51, 102)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)

_cache = {}


def _index(colour):
    """The palette entry nearest the colour, remembered per colour."""
    if colour not in _cache:
        _cache[colour] = min(range(len(PALETTE)),
                             key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], colour)))
    return _cache[colour]


def _quantise(colour):
    # Sky shades in 16 steps keep the nearest-colour search short.
    return tuple(int(round(c / 17.0)) * 17 for c in colour)


def _in_balloon(x, y, left, top, width, height, tail_left):
    """A rounded balloon with a tail under it: 'fill', 'edge' or None."""
    right, bottom = left + width, top + height
    r = 8
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    d = math.hypot(x - cx, y - cy)
    if left <= x <= right and top <= y <= bottom and d <= r:
        return 'edge' if d > r - 2 or x in (left, right) or y in (top, bottom) else 'fill'
    # The tail: a triangle below the balloon.
    tx = tail_left
    if bottom < y <= bottom + 14 and tx <= x <= tx + 14 - (y - bottom):
        return 'edge' if x in (tx, tx + 14 - (y - bottom)) or y == bottom + 14 else 'fill'
    return None


def splash():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if x < 4 or y < 4 or x >= SIZE - 4 or y >= SIZE - 4:
                row.append(_index(FRAME))
                continue
            colour = _quantise(mix(SKY_TOP, SKY_LOW, y / (SIZE - 1)))
            dx, dy = x - 125, y - 150
            r = math.hypot(dx, dy)
            if r <= 70:
                colour = _quantise(mix(SEA_LIGHT, SEA, min(1.0, math.hypot(dx + 25, dy + 25) / 95)))
                if math.hypot(dx + 22, dy - 12) < 24 or math.hypot(dx - 28, dy + 20) < 18:
                    colour = LAND
            elif r <= 74:
                colour = RIM
            for left, top, tail in ((30, 24, 50), (128, 48, 190)):
                part = _in_balloon(x, y, left, top, 92, 44, tail)
                if part:
                    colour = BLACK if part == 'edge' else WHITE
            row.append(_index(colour))
        rows.append(row)
    return bmp8(rows, PALETTE)


ART = {'splash.bmp': splash}

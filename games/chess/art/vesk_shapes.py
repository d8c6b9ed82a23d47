"""What the chess plug-in's draw modules share: the board's perspective geometry (the same integer
arithmetic as the board's code, so every square is drawn where a click finds it), the square
objects' sizes, the six piece outlines and the piece colours."""
import math

from artlib import nearest, polygon

# The lower edge of each screen row, the top edge of row 0, and the square objects' sizes by
# screen row (W x H, lifted L above the row's lower edge).
Y = (54, 85, 116, 148, 187, 225, 267, 309)
TOP = 23
W = (28, 28, 32, 32, 35, 35, 36, 36)
H = (53, 53, 58, 58, 65, 65, 69, 69)
L = (2, 3, 3, 2, 3, 2, 6, 0)
# Size n (1 nearest the viewer .. 4 farthest) as W x H.
SIZES = {1: (36, 69), 2: (35, 65), 3: (32, 58), 4: (28, 53)}
KINDS = ('K', 'Q', 'R', 'KN', 'B', 'P')


def _div(a, b):
    """Integer division toward zero, as the board's code divides."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def point_to_square(x, y):
    """The screen square (row, column) under a board point, or None."""
    if y < TOP or y > Y[-1]:
        return None
    row = next((i for i, edge in enumerate(Y) if edge > y), None)
    if row is None:
        return None
    u, v = x - 24, 311 - y
    if 1158 * u - 185 * v < 0:
        return None
    column = _div(4 * (1158 * u - 185 * v), 214230 - 185 * v)
    if not 0 <= column <= 7:
        return None
    return row, column


def square_to_point(row, column):
    """The middle of a screen square's lower edge."""
    y = Y[row]
    v = 311 - y
    return _div(_div((1158 - v) * 185 * (2 * column + 1), 8) + 185 * v, 1158) + 24, y


# ---- the pieces, in design units: a box 36 wide and 69 high, the base's bottom at 68 ----

# Each shape carries the box it lies in (left, top, right, bottom): a union tests a part only at a
# point inside the part's box widened by _SLACK, so that rounding can never put a hit outside it.
_SLACK = 1e-6
_EVERYWHERE = (-math.inf, -math.inf, math.inf, math.inf)


def _boxed(test, left, top, right, bottom):
    test.box = (left, top, right, bottom)
    return test


def _circle(cx, cy, r):
    return _boxed(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, cx - r, cy - r, cx + r, cy + r)


def _ellipse(cx, cy, rx, ry):
    return _boxed(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, cx - rx, cy - ry, cx + rx,
                  cy + ry)


def _rect(x0, y0, x1, y1):
    return _boxed(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, x0, y0, x1, y1)


def _minus(shape, hole):
    return _boxed(lambda x, y: shape(x, y) and not hole(x, y), *getattr(shape, 'box', _EVERYWHERE))


def _any(*parts):
    boxed = [getattr(part, 'box', _EVERYWHERE) + (part,) for part in parts]
    widened = [(left - _SLACK, top - _SLACK, right + _SLACK, bottom + _SLACK, part)
               for left, top, right, bottom, part in boxed]

    def inside(x, y):
        for left, top, right, bottom, part in widened:
            if left <= x <= right and top <= y <= bottom and part(x, y):
                return True
        return False
    return _boxed(inside, min(b[0] for b in boxed), min(b[1] for b in boxed), max(b[2] for b in boxed),
                  max(b[3] for b in boxed))


_BASE = _any(_rect(6, 61, 30, 68), _ellipse(18, 61, 12, 3))


def _stem(bottom_half, top_half, top):
    return polygon([(18 - bottom_half, 61), (18 + bottom_half, 61), (18 + top_half, top), (18 - top_half, top)])


def _pawn():
    return _any(_BASE, _stem(7, 3, 44), _ellipse(18, 44, 7, 2.5), _circle(18, 37, 6.5))


def _rook():
    top = _rect(9, 21, 27, 32)
    crenel = _any(_rect(13.5, 20, 16, 26), _rect(20, 20, 22.5, 26))
    return _any(_BASE, _stem(8, 7, 30), _minus(top, crenel))


def _knight():
    head = polygon([(9, 61), (27, 61), (27, 46), (25, 34), (21, 24), (17, 19), (15, 23), (10, 27), (5, 35),
                    (7, 40), (13, 37), (16, 41), (11, 50)])
    return _any(_BASE, head)


def _bishop():
    slit = polygon([(20, 25), (22, 27), (17, 33), (15, 31)])
    mitre = _ellipse(18, 33, 7.5, 11)
    return _any(_BASE, _stem(7, 3, 44), _ellipse(18, 45, 8, 2.5), _minus(mitre, slit),
                _circle(18, 20, 3))


def _queen():
    crown = polygon([(10, 31), (26, 31), (29, 15), (24, 24), (21, 12), (18, 23), (15, 12), (12, 24), (7, 15)])
    balls = _any(*(_circle(x, y, 2.2) for x, y in ((7, 14), (15, 11), (21, 11), (29, 14), (18, 8))))
    return _any(_BASE, _stem(8, 4, 31), _ellipse(18, 33, 8, 2.5), crown, balls)


def _king():
    crown = polygon([(11, 31), (25, 31), (28, 19), (8, 19)])
    cross = _any(_rect(16.5, 3, 19.5, 18), _rect(12.5, 7, 23.5, 10))
    return _any(_BASE, _stem(8, 4, 31), _ellipse(18, 33, 8, 2.5), crown, _ellipse(18, 19, 10, 2.5), cross)


SHAPES = {'K': _king(), 'Q': _queen(), 'R': _rook(), 'KN': _knight(), 'B': _bishop(), 'P': _pawn()}
# The highest design row each kind reaches (for cropping small pictures).
TOPS = {'K': 3, 'Q': 6, 'R': 20, 'KN': 19, 'B': 17, 'P': 30}

# Fill, rim and light of each side's pieces, and the highlighted (lifted) look.
COLOURS = {
    'W': ((255, 255, 255), (72, 36, 0), (218, 218, 170)),
    'B': ((72, 72, 85), (218, 218, 170), (109, 109, 85)),
}
HIGHLIGHT = {
    'W': ((218, 218, 85), (255, 145, 0), (255, 255, 255)),
    'B': ((109, 109, 170), (218, 218, 0), (145, 145, 170)),
}


def render(kind, width, height, colours, crop_top=0, transform=None, background=0):
    """A piece as rows of module palette indexes: the design box from crop_top down scaled into
    width x height; transform maps a pixel's centre to design units instead when given. Pixels of
    the piece with an outside neighbour are its rim; a light streak runs down its left side."""
    fill, rim, light = (nearest(c) for c in colours)
    inside = SHAPES[kind]

    def design(px, py):
        if transform:
            return transform(px + 0.5, py + 0.5)
        return (px + 0.5) * 36 / width, crop_top + (py + 0.5) * (69 - crop_top) / height

    # Each pixel is tested once; the rim test reads its neighbours from here, with a border of
    # outside pixels round the picture.
    hits = [[False] * (width + 2) for _ in range(height + 2)]
    for py in range(height):
        for px in range(width):
            hits[py + 1][px + 1] = inside(*design(px, py))

    def hit(px, py):
        return hits[py + 1][px + 1]

    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            if not hit(px, py):
                row.append(background)
            elif not all(hit(px + dx, py + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                row.append(rim)
            else:
                x, _ = design(px, py)
                row.append(light if 11 <= x <= 13 else fill)
        rows.append(row)
    return rows


def rotation(width, height, scale, angle, pivot_design, pivot_frame):
    """A transform from frame pixels to design units: the piece turned by angle degrees (clockwise
    on the screen) about its design point pivot_design, which stands at pivot_frame, and scaled."""
    a = math.radians(angle)
    cos, sin = math.cos(a), math.sin(a)

    def to_design(x, y):
        dx, dy = (x - pivot_frame[0]) / scale, (y - pivot_frame[1]) / scale
        return pivot_design[0] + cos * dx + sin * dy, pivot_design[1] - sin * dx + cos * dy
    return to_design

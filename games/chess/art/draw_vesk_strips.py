"""The chess board's sprite strips, 8-bit over the module palette with black as the masked sprites'
transparent colour:
- capture_<kind>_<colour>_<size>.bmp: a taken piece breaking up in eight frames of the square
  objects' W x H at its size (bitmaps 500-539);
- fall_<colour>_<size>.bmp: a king tipping over in frames 54 wide and of the size's height, lying
  from the loop frame on (black 7, 7, 8, 8 and white 8, 9, 9, 9 by size), then four frames of
  its rocking (bitmaps 600-607)."""
from artlib import module_bmp, nearest, strip
from vesk_shapes import COLOURS, SIZES, render, rotation

CAPTURE_FRAMES = 8
SPARK = nearest((255, 218, 85))
FALL_WIDTH = 54
LOOP_FRAMES = {'B': (7, 7, 8, 8), 'W': (8, 9, 9, 9)}
ROCK = (86, 90, 94, 90)
# The lying king is drawn this part of its standing size, so that it fits the 54 columns.
LYING = 0.72


def _noise(x, y, frame):
    """A fixed pseudo-random value 0..99 per pixel and frame (the same file on every run)."""
    n = (x * 73856093) ^ (y * 19349663) ^ (frame * 83492791)
    return (n ^ (n >> 13)) % 100


def capture(kind, colour, size):
    w, h = SIZES[size]
    whole = render(kind, w, h, COLOURS[colour])
    frames = []
    for f in range(CAPTURE_FRAMES):
        gone = f * 100 // CAPTURE_FRAMES
        frame = []
        for y in range(h):
            row = []
            for x in range(w):
                value = whole[y][x]
                if value and _noise(x, y, 0) < gone:
                    value = SPARK if _noise(x, y, f) < 12 and f < CAPTURE_FRAMES - 1 else 0
                row.append(value)
            frame.append(row)
        frames.append(frame)
    return module_bmp(strip(frames))


def fall(colour, size):
    w, h = SIZES[size]
    loop = LOOP_FRAMES[colour][size - 1]
    scale = h / 69
    angles = [90 * (f / (loop - 1)) ** 1.5 for f in range(loop)] + list(ROCK)
    frames = []
    for f, angle in enumerate(angles):
        part = min(1.0, angle / 90)
        shrink = scale * (1 - (1 - LYING) * part)
        # The base's right corner is the pivot; it slides left as the king goes down so that the
        # lying king stays inside the frame.
        start = FALL_WIDTH / 2 + 12 * scale
        end = FALL_WIDTH - 5 - 64 * scale * LYING
        pivot = (start + (end - start) * part, h - 1)
        transform = rotation(FALL_WIDTH, h, shrink, angle, (30, 68), pivot)
        frames.append(render('K', FALL_WIDTH, h, COLOURS[colour], transform=transform))
    return module_bmp(strip(frames))


ART = {}
for _kind, _name in (('B', 'bishop'), ('KN', 'knight'), ('P', 'pawn'), ('Q', 'queen'), ('R', 'rook')):
    for _colour in 'BW':
        for _size in range(1, 5):
            ART['capture_%s_%s_%d.bmp' % (_name, _colour, _size)] = (
                lambda k=_kind, c=_colour, s=_size: capture(k, c, s))
for _colour in 'BW':
    for _size in range(1, 5):
        ART['fall_%s_%d.bmp' % (_colour, _size)] = lambda c=_colour, s=_size: fall(c, s)

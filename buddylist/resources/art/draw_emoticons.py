"""kesto's emoticon set: the strip emoticons.bmp of eight 16 x 16 faces side by side on a magenta
ground (the set names pixel 0,0 as its transparent colour), and default.emo, the set file the
message windows load from the program folder."""
import math

from artlib import bmp24

SIZE = 16
GROUND = (255, 0, 255)
FACE, RIM, INK, TONGUE, HEART = (255, 214, 40), (150, 100, 0), (40, 30, 0), (220, 60, 80), (214, 30, 50)

# Each face: (name, codes). The mouth and eyes are drawn by the face's name below.
FACES = [
    ('smile', [':)', ':-)']),
    ('wink', [';)', ';-)']),
    ('sad', [':(', ':-(']),
    ('grin', [':D', ':-D']),
    ('tongue', [':P', ':-P']),
    ('surprised', [':O', ':-O']),
    ('cool', ['8)', '8-)']),
    ('heart', ['<3']),
]


def _heart(x, y):
    u, v = (x - 7.5) / 6.5, (7.0 - y) / 6.5
    return (u * u + v * v - 0.5) ** 3 - u * u * v ** 3 <= 0


def _face(name, x, y):
    if name == 'heart':
        return HEART if _heart(x, y) else None
    d = math.hypot(x - 7.5, y - 7.5)
    if d > 7.6:
        return None
    if d > 6.6:
        return RIM
    eye_left, eye_right = (x in (5, 6) and y in (5, 6)), (x in (9, 10) and y in (5, 6))
    if name == 'cool' and y in (5, 6) and 3 <= x <= 12:
        return INK
    if name == 'wink' and eye_left:
        return INK if y == 6 else FACE
    if eye_left or eye_right:
        return INK
    if name == 'surprised' and math.hypot(x - 7.5, y - 10.5) <= 1.8:
        return INK
    if name == 'grin' and 9 <= y <= 11 and 4 <= x <= 11 and (y < 11 or 5 <= x <= 10):
        return INK if y == 9 or y == 11 or x in (4, 11) else (255, 255, 255)
    if name == 'sad' and abs(math.hypot(x - 7.5, y - 14.0) - 3.6) < 0.6 and y <= 12:
        return INK
    if name in ('smile', 'wink', 'cool', 'tongue') and abs(math.hypot(x - 7.5, y - 6.5) - 4.5) < 0.6 and y >= 9:
        return INK
    if name == 'tongue' and 9 <= x <= 10 and 11 <= y <= 13:
        return TONGUE
    return FACE


def strip():
    rows = []
    for y in range(SIZE):
        row = []
        for i, (name, _) in enumerate(FACES):
            for x in range(SIZE):
                row.append(_face(name, x, y) or GROUND)
        rows.append(row)
    return bmp24(rows)


def set_file():
    lines = ['[settings]', 'IconBitmap=emoticons.bmp', 'WidthHeightIcon=16', 'TransparentColor=0,0',
             '[EMOTE_ICON_DATA]']
    for number, (_, codes) in enumerate(FACES, start=1):
        lines += ['%d\t%s' % (number, code) for code in codes]
    return ('\r\n'.join(lines) + '\r\n').encode('ascii')


ART = {'emoticons.bmp': strip, 'default.emo': set_file}

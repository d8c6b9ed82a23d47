"""The chess board's pictures (GIFs whose index 0 does not show, over the module palette):
- the six kinds in both colours at the four sizes, the square objects' W x H (piece_K_W_1.gif ..
  piece_P_B_4.gif), and their highlighted set for a lifted piece (piece_K_W_H_1.gif ..);
- the captured pieces of the two strips: those taken from the opponent in cool grey-blue, the own
  lost ones in warm brown (dead_QU.gif .. dead_PD.gif; one picture serves every slot of a kind),
  and the empty slot dead_nul.gif; empty.gif for an empty square;
- the Draw and Resign buttons' four states, the sound and visual-effects toggles' four states and
  the two turn markers (rings round the avatars' places)."""
from artlib import gif, MODULE_PALETTE, nearest, polygon
from vesk_shapes import COLOURS, HIGHLIGHT, KINDS, SIZES, TOPS, render

# The captured pieces' picture sizes by kind, small enough to stack in the strips' places.
DEAD_SIZES = {'Q': (14, 20), 'R': (13, 16), 'KN': (13, 17), 'B': (13, 18), 'P': (11, 13)}
# The letter in the pictures' names (K stands for knight) and the kind drawn.
DEAD_KINDS = {'Q': 'Q', 'R': 'R', 'K': 'KN', 'B': 'B', 'P': 'P'}
DEAD_COLOURS = {'U': ((170, 190, 220), (36, 36, 109), (230, 240, 255)),
                'D': ((200, 150, 100), (72, 36, 0), (240, 200, 150))}

# A 5 x 7 font for the buttons' words.
GLYPHS = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
}
BUTTON = (86, 36)
# Face, frame and text of the normal, hovered, pressed and disabled states.
BUTTON_FACES = [((182, 145, 85), (72, 36, 0), (255, 255, 255)), ((218, 182, 109), (72, 36, 0), (255, 255, 255)),
                ((109, 72, 36), (255, 218, 85), (255, 218, 85)), ((145, 145, 145), (109, 109, 109), (182, 182, 182))]
TOGGLE = 32
MARKER = 38


def _gif(rows):
    return gif(rows, MODULE_PALETTE, transparent=0)


def piece(kind, colour, size, lifted):
    w, h = SIZES[size]
    return _gif(render(kind, w, h, (HIGHLIGHT if lifted else COLOURS)[colour]))


def dead(letter, strip):
    kind = DEAD_KINDS[letter]
    w, h = DEAD_SIZES[kind]
    return _gif(render(kind, w, h, DEAD_COLOURS[strip], crop_top=TOPS[kind] - 1))


def empty():
    return _gif([[0]])


def _text(rows, word, colour, scale=2):
    width = len(word) * 6 * scale - scale
    x0 = (len(rows[0]) - width) // 2
    y0 = (len(rows) - 7 * scale) // 2
    for i, letter in enumerate(word):
        for gy, line in enumerate(GLYPHS[letter]):
            for gx, bit in enumerate(line):
                if bit == '1':
                    for sy in range(scale):
                        for sx in range(scale):
                            rows[y0 + gy * scale + sy][x0 + (i * 6 + gx) * scale + sx] = colour


def button(word, state):
    face, frame, ink = (nearest(c) for c in BUTTON_FACES[state])
    w, h = BUTTON
    rows = [[frame if x < 2 or y < 2 or x >= w - 2 or y >= h - 2 else face for x in range(w)] for y in range(h)]
    _text(rows, word, ink)
    return _gif(rows)


def _speaker(x, y):
    return polygon([(6, 12), (11, 12), (17, 6), (17, 26), (11, 20), (6, 20)])(x, y)


def _eye(x, y):
    return ((x - 16) / 11) ** 2 + ((y - 16) / 6.5) ** 2 <= 1 and not (x - 16) ** 2 + (y - 16) ** 2 <= 9


def toggle(icon, off, hovered):
    """A round-cornered tile with the icon; off (pressed down) crossed out in red."""
    face = nearest((109, 145, 109) if hovered else (72, 109, 72))
    rim, ink, cross = nearest((0, 36, 0)), nearest((255, 255, 218)), nearest((255, 36, 0))
    rows = []
    for y in range(TOGGLE):
        row = []
        for x in range(TOGGLE):
            corner = min(x, TOGGLE - 1 - x) + min(y, TOGGLE - 1 - y) < 3
            if corner:
                row.append(0)
            elif x in (0, TOGGLE - 1) or y in (0, TOGGLE - 1):
                row.append(rim)
            elif off and (abs(x - y) <= 1 or abs(x + y - TOGGLE + 1) <= 1) and 5 <= x <= TOGGLE - 6:
                row.append(cross)
            elif icon == 'SFX' and (_speaker(x, y) or (not off and any(
                    abs(((x - 14) ** 2 + (y - 16) ** 2) ** 0.5 - r) < 0.8 and x > 19 for r in (7, 11)))):
                row.append(ink)
            elif icon == 'GFX' and _eye(x, y):
                row.append(ink)
            else:
                row.append(face)
        rows.append(row)
    return _gif(rows)


def marker(colour):
    """A ring round the avatar's place, open in the middle."""
    ring, rim = nearest(colour), nearest((36, 36, 0))
    rows = []
    for y in range(MARKER):
        row = []
        for x in range(MARKER):
            edge = min(x, y, MARKER - 1 - x, MARKER - 1 - y)
            row.append(rim if edge in (0, 4) else ring if edge < 4 else 0)
        rows.append(row)
    return _gif(rows)


ART = {'empty.gif': empty, 'dead_nul.gif': empty}
for _kind in KINDS:
    for _colour in 'WB':
        for _size in range(1, 5):
            ART['piece_%s_%s_%d.gif' % (_kind, _colour, _size)] = (
                lambda k=_kind, c=_colour, s=_size: piece(k, c, s, False))
            ART['piece_%s_%s_H_%d.gif' % (_kind, _colour, _size)] = (
                lambda k=_kind, c=_colour, s=_size: piece(k, c, s, True))
for _letter in DEAD_KINDS:
    for _strip in 'UD':
        ART['dead_%s%s.gif' % (_letter, _strip)] = lambda l=_letter, s=_strip: dead(l, s)
for _state, _suffix in enumerate('RHPD'):
    ART['draw_%s.gif' % _suffix] = lambda s=_state: button('DRAW', s)
    ART['resign_%s.gif' % _suffix] = lambda s=_state: button('RESIGN', s)
for _icon in ('SFX', 'GFX'):
    for _name, _off, _hovered in (('UR', False, False), ('UH', False, True), ('DR', True, False),
                                  ('DH', True, True)):
        ART['%s_%s.gif' % (_icon.lower(), _name)] = lambda i=_icon, o=_off, h=_hovered: toggle(i, o, h)
ART['turn_own.gif'] = lambda: marker((255, 218, 0))
ART['turn_opponent.gif'] = lambda: marker((255, 72, 36))

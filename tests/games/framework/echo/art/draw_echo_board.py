"""The echo game's board pictures, over the module palette's colours:
- echo_board.bmp, 460 x 320: a green table with a darker rim and a lighter square in the middle;
- echo_button_0.bmp .. echo_button_3.bmp, 72 x 24: the Echo button normal, under the pointer,
  pressed and disabled (a frame and a face of its own shade each).
resources/art/make_art.py writes them. The background carries the module palette; the buttons have
colour tables of their own."""
from artlib import bmp8, module_bmp, nearest

# Module palette colours, so the background draws exactly these.
RIM, TABLE, SQUARE, LINE = (nearest(c) for c in ((0, 72, 0), (0, 145, 85), (109, 182, 85), (255, 255, 255)))
WIDTH, HEIGHT = 460, 320


def board():
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if x < 8 or y < 8 or x >= WIDTH - 8 or y >= HEIGHT - 8:
                row.append(RIM)
            elif 150 <= x < 310 and 80 <= y < 240:
                row.append(LINE if x in (150, 309) or y in (80, 239) else SQUARE)
            else:
                row.append(TABLE)
        rows.append(row)
    return module_bmp(rows)


FACES = [((182, 182, 182), (0, 0, 0)), ((218, 218, 170), (0, 0, 0)),
         ((109, 109, 85), (255, 255, 255)), ((145, 145, 145), (109, 109, 85))]


def button(state):
    face, frame = FACES[state]
    rows = [[1 if x in (0, 71) or y in (0, 23) else 0 for x in range(72)] for y in range(24)]
    return bmp8(rows, [face, frame])


ART = {'echo_board.bmp': board}
ART.update({'echo_button_%d.bmp' % i: (lambda i=i: button(i)) for i in range(4)})

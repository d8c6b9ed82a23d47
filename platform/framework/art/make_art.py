#!/usr/bin/env python3
"""Draws the framework's standard cursors (.cur, 32x32, two colours with a mask) and its two small
bitmaps (.bmp, 24 bits). Run from this folder; the files it writes are kept with the sources."""
import math
import struct

N = 32


def blank():
    return [[0] * N for _ in range(N)]  # 0 transparent, 1 black, 2 white


def poly(g, pts):
    for y in range(N):
        for x in range(N):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                g[y][x] = 1


def line(g, x0, y0, x1, y1, w):
    for y in range(N):
        for x in range(N):
            px, py = x + 0.5, y + 0.5
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / float(dx * dx + dy * dy)))
            if math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= w / 2.0:
                g[y][x] = 1


def ring(g, cx, cy, r, w):
    for y in range(N):
        for x in range(N):
            if abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r) <= w / 2.0:
                g[y][x] = 1


def outline(g):
    out = [row[:] for row in g]
    for y in range(N):
        for x in range(N):
            if g[y][x]:
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < N and 0 <= xx < N and g[yy][xx] == 1:
                        out[y][x] = 2
    return out


def head(g, tip, direction, size=5):
    """An arrow head at tip pointing along direction (unit vector)."""
    tx, ty = tip
    dx, dy = direction
    bx, by = tx - dx * size, ty - dy * size
    px, py = -dy * size, dx * size
    poly(g, [(tx, ty), (bx + px, by + py), (bx - px, by - py)])


def double_arrow(g, a, b, w=2):
    ax, ay = a
    bx, by = b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    line(g, ax + ux * 4, ay + uy * 4, bx - ux * 4, by - uy * 4, w)
    head(g, b, (ux, uy))
    head(g, a, (-ux, -uy))


def pointer(g, x=1, y=1):
    poly(g, [(x, y), (x, y + 17), (x + 4, y + 13), (x + 7, y + 20), (x + 9, y + 19), (x + 6, y + 12),
             (x + 11, y + 12)])


def cursor_file(g, hot):
    g = outline(g)
    rows_xor, rows_and = [], []
    for y in reversed(range(N)):  # bottom-up rows
        xor_bits, and_bits = 0, 0
        for x in range(N):
            v = g[y][x]
            bit = 1 << (31 - x)
            if v == 0:
                and_bits |= bit
            elif v == 2:
                xor_bits |= bit
        rows_xor.append(struct.pack('>I', xor_bits))
        rows_and.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, N, 2 * N, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b''.join(rows_xor) + b''.join(rows_and)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', N, N, 2, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image


def bmp_file(pixels):
    h, w = len(pixels), len(pixels[0])
    stride = (w * 3 + 3) & ~3
    rows = b''
    for y in reversed(range(h)):
        row = b''.join(struct.pack('<BBB', b, gr, r) for (r, gr, b) in pixels[y])
        rows += row + b'\0' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + 40 + len(rows), 0, 0, 54) + info + rows


def make_cursors():
    c = {}
    g = blank()  # context help: the pointer with a question mark
    pointer(g)
    ring(g, 22, 8, 4, 2)
    for y in range(N):
        for x in range(N):
            if g[y][x] and x + 0.5 < 22 and 8 <= y + 0.5 <= 12 and x > 14:
                g[y][x] = 0
    line(g, 22, 12, 22, 15, 2)
    line(g, 22, 18, 22, 19.5, 2)
    c['context_help'] = (g, (1, 1))
    g = blank()  # magnifier
    ring(g, 12, 12, 7, 2.5)
    line(g, 17, 17, 26, 26, 4)
    c['magnify'] = (g, (12, 12))
    g = blank()  # small four-way arrows
    double_arrow(g, (16, 8), (16, 24), 1.5)
    double_arrow(g, (8, 16), (24, 16), 1.5)
    c['small_arrows'] = (g, (16, 16))
    g = blank()  # horizontal split bar: two rows with arrows up and down
    line(g, 5, 14, 27, 14, 1.5)
    line(g, 5, 18, 27, 18, 1.5)
    double_arrow(g, (16, 3), (16, 29))
    c['split_rows'] = (g, (16, 16))
    g = blank()  # vertical split bar
    line(g, 14, 5, 14, 27, 1.5)
    line(g, 18, 5, 18, 27, 1.5)
    double_arrow(g, (3, 16), (29, 16))
    c['split_columns'] = (g, (16, 16))
    g = blank()  # no drop
    ring(g, 16, 16, 10, 3)
    line(g, 9, 9, 23, 23, 3)
    c['no_drop'] = (g, (16, 16))
    for name, a, b in (('track_nwse', (5, 5), (27, 27)), ('track_nesw', (27, 5), (5, 27)),
                       ('track_ns', (16, 3), (16, 29)), ('track_we', (3, 16), (29, 16))):
        g = blank()
        double_arrow(g, a, b)
        c[name] = (g, (16, 16))
    g = blank()  # track in four directions
    double_arrow(g, (16, 3), (16, 29))
    double_arrow(g, (3, 16), (29, 16))
    c['track_4way'] = (g, (16, 16))
    g = blank()  # move: four directions around a square
    double_arrow(g, (16, 2), (16, 30))
    double_arrow(g, (2, 16), (30, 16))
    ring(g, 16, 16, 4, 2)
    c['move_4way'] = (g, (16, 16))
    for name, d in (('pan_west', (-1, 0)), ('pan_north', (0, -1)), ('pan_east', (1, 0))):
        g = blank()  # panning: a dot and one arrow
        ring(g, 16, 16, 3, 2)
        head(g, (16 + d[0] * 14, 16 + d[1] * 14), d, 6)
        c[name] = (g, (16, 16))
    return c


def make_bitmaps():
    grey, black, white, dark = (192, 192, 192), (0, 0, 0), (255, 255, 255), (128, 128, 128)
    # A small down arrow on the button face (the menu glyph of small frames).
    arrow = [[grey] * 10 for _ in range(10)]
    for i in range(4):
        for x in range(1 + i, 9 - i):
            arrow[3 + i][x] = black
    # Check-box states side by side: clear, checked, undetermined; 13x13 each.
    boxes = [[white] * 39 for _ in range(13)]
    for k in range(3):
        for i in range(13):
            for (x, y) in ((i, 0), (i, 12), (0, i), (12, i)):
                boxes[y][13 * k + x] = dark
    for (x, y) in ((3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)):
        for dy in (0, 1):
            boxes[y + dy][13 + x] = black
    for y in range(3, 10):
        for x in range(3, 10):
            boxes[y][26 + x] = dark if (x + y) % 2 else white
    return arrow, boxes


if __name__ == '__main__':
    for name, (grid, hot) in make_cursors().items():
        with open(name + '.cur', 'wb') as f:
            f.write(cursor_file(grid, hot))
    arrow, boxes = make_bitmaps()
    with open('menu_arrow.bmp', 'wb') as f:
        f.write(bmp_file(arrow))
    with open('check_boxes.bmp', 'wb') as f:
        f.write(bmp_file(boxes))

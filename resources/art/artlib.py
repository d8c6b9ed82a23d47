"""File writers shared by the ZxRes artwork modules: Windows bitmaps (24-bit, or 8-bit with a colour
table) and two-colour cursors, written byte by byte from the formats' tables; and the colour mix and
polygon test the drawings share."""
import struct


def _info(w, h, bits, image_size, colours):
    return struct.pack('<IiiHHIIiiII', 40, w, h, 1, bits, 0, image_size, 2835, 2835, colours, 0)


def _file(info, table, rows):
    offset = 14 + len(info) + len(table)
    return b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset) + info + table + rows


def mix(a, b, t):
    """The colour a part t (0..1) of the way from colour a to colour b, rounded."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def polygon(points):
    """A test whether a point lies inside the polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        for (xj, yj), (xi, yi) in zip(points[-1:] + points[:-1], points):
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
        return hit
    return inside


def bmp24(pixels):
    """pixels: rows top to bottom of (r, g, b)."""
    h, w = len(pixels), len(pixels[0])
    stride = (w * 3 + 3) & ~3
    rows = b''
    for y in reversed(range(h)):  # bottom-up rows
        row = b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in pixels[y])
        rows += row + b'\0' * (stride - len(row))
    return _file(_info(w, h, 24, len(rows), 0), b'', rows)


def bmp8(pixels, palette):
    """pixels: rows top to bottom of colour indexes; palette: up to 256 (r, g, b)."""
    h, w = len(pixels), len(pixels[0])
    stride = (w + 3) & ~3
    rows = b''
    for y in reversed(range(h)):
        row = bytes(pixels[y])
        rows += row + b'\0' * (stride - len(row))
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    return _file(_info(w, h, 8, len(rows), len(palette)), table, rows)


def cursor(grid, hot, size=32):
    """grid: size x size of 0 transparent, 1 black, 2 white; hot: (x, y)."""
    rows_xor, rows_and = [], []
    for y in reversed(range(size)):
        xor_bits, and_bits = 0, 0
        for x in range(size):
            bit = 1 << (31 - x)
            if grid[y][x] == 0:
                and_bits |= bit
            elif grid[y][x] == 2:
                xor_bits |= bit
        rows_xor.append(struct.pack('>I', xor_bits))
        rows_and.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b''.join(rows_xor) + b''.join(rows_and)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 2, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image

"""File writers shared by the ZxRes artwork modules: Windows bitmaps (24-bit, or 8-bit with a colour
table) and two-colour cursors, written byte by byte from the formats' tables; and the colour mix and
polygon test the drawings share."""
import functools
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
    edges = list(zip(points[-1:] + points[:-1], points))
    top, bottom = min(y for _, y in points), max(y for _, y in points)

    def inside(x, y):
        # No edge crosses a row above or below the polygon.
        if y < top or y >= bottom:
            return False
        hit = False
        for (xj, yj), (xi, yi) in edges:
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
        return hit
    inside.box = (min(x for x, _ in points), top, max(x for x, _ in points), bottom)
    return inside


def caption_width(glyphs, text):
    """The width of a text in a block font: glyphs maps a character to its rows of '1' (ink) and
    other characters, all glyphs of one height; one column between glyphs."""
    return sum(len(glyphs[c][0]) for c in text) + len(text) - 1


def draw_caption(rows, glyphs, text, x0, y0, ink):
    """Inks the text in the block font into rows (top to bottom) from its top left corner."""
    for c in text:
        glyph = glyphs[c]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == '1':
                    rows[y0 + gy][x0 + gx] = ink
        x0 += len(glyph[0]) + 1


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


def icon_image(point, size, samples=3):
    """An icon image of the size from a drawing on a 32 x 32 grid (point: a function from a point of
    the grid to a colour, or None outside the drawing), each pixel sampled samples x samples:
    colours and a mask (1 where less than half the samples fall inside the drawing)."""
    scale = 32 / size
    colours, mask = [], []
    for y in range(size):
        row, mask_row = [], []
        for x in range(size):
            hits = [c for sy in range(samples) for sx in range(samples)
                    for c in [point((x + (sx + 0.5) / samples) * scale, (y + (sy + 0.5) / samples) * scale)]
                    if c is not None]
            if len(hits) * 2 < samples ** 2:
                row.append((0, 0, 0))
                mask_row.append(1)
            else:
                row.append(tuple(int(round(sum(c[i] for c in hits) / len(hits))) for i in range(3)))
                mask_row.append(0)
        colours.append(row)
        mask.append(mask_row)
    return colours, mask


def _icon_dib(colours, mask):
    """A packed DIB of twice the height: 24-bit colour, then the 1-bit mask (1: transparent)."""
    size = len(colours)
    stride = (size * 3 + 3) & ~3
    mask_stride = ((size + 31) // 32) * 4
    bits = b''
    for y in reversed(range(size)):
        line = b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in colours[y])
        bits += line + b'\0' * (stride - len(line))
    for y in reversed(range(size)):
        value = 0
        for x in range(size):
            if mask[y][x]:
                value |= 1 << (mask_stride * 8 - 1 - x)
        bits += value.to_bytes(mask_stride, 'big')
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 24, 0, len(bits), 0, 0, 0, 0)
    return header + bits


def icon_file(images):
    """An .ico file of square images, each (colours rows of (r, g, b), mask rows of 0 or 1):
    the directory, one entry per image, the images."""
    dibs = [(len(colours), _icon_dib(colours, mask)) for colours, mask in images]
    offset = 6 + 16 * len(dibs)
    out = struct.pack('<HHH', 0, 1, len(dibs))
    for size, dib in dibs:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 24, len(dib), offset)
        offset += len(dib)
    return out + b''.join(dib for _, dib in dibs)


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


# ---- the games' artwork ----

def _module_palette():
    """The 256 colours every game picture's colour table holds: the system colours at 0-9 and
    246-255, and the 8 x 8 x 4 colour cube (blue fastest) in between, without the cube colours
    that stand among the system colours; entry 10 is the first cube colour left over."""
    low = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (0, 0, 0), (0, 0, 0)]
    high = [(0, 0, 0), (0, 0, 0), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
            (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    levels = [0, 36, 72, 109, 145, 182, 218, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in (0, 85, 170, 255)]
    cube = [c for c in cube if c not in low and c not in high]
    return low + cube[235:236] + cube[:235] + high


MODULE_PALETTE = _module_palette()
_NOT_BLACK = [i for i, c in enumerate(MODULE_PALETTE) if c != (0, 0, 0)]


@functools.cache
def nearest(colour):
    """The module palette's index nearest to the colour. Black comes only for black itself: in a
    masked sprite black is the transparent colour, so nothing else may turn black."""
    if colour == (0, 0, 0):
        return 0
    return min(_NOT_BLACK, key=lambda i: sum((a - b) ** 2 for a, b in zip(MODULE_PALETTE[i], colour)))


def module_bmp(pixels):
    """An 8-bit bitmap of module palette indexes with the module palette as its colour table, so
    it can serve as a game's palette picture too."""
    return bmp8(pixels, MODULE_PALETTE)


def strip(frames):
    """Frames of one size (each rows top to bottom) stacked top to bottom into one picture."""
    height, width = len(frames[0]), len(frames[0][0])
    assert all(len(f) == height and all(len(row) == width for row in f) for f in frames)
    return [row for frame in frames for row in frame]


def _lzw(indexes, min_size):
    """GIF's variable-width LZW over the indexes, packed into bytes (least significant bit first)."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_size + 1

    table, next_code, size = fresh()
    emit(clear, size)
    word = b''
    for k in indexes:
        longer = word + bytes([k])
        if longer in table:
            word = longer
            continue
        emit(table[word], size)
        # The decoder widens its codes once its table reaches the current width's limit.
        if next_code >= 1 << size and size < 12:
            size += 1
        if next_code >= 4095:
            emit(clear, size)
            table, next_code, size = fresh()
        else:
            table[longer] = next_code
            next_code += 1
        word = bytes([k])
    if word:
        emit(table[word], size)
        if next_code >= 1 << size and size < 12:
            size += 1
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels, palette, transparent=None):
    """A GIF89a picture of colour indexes with a 256-entry global colour table; transparent: the
    index that does not show (a graphic control block says so), or None."""
    h, w = len(pixels), len(pixels[0])
    table = b''.join(struct.pack('<BBB', *c) for c in palette) + b'\0' * (3 * (256 - len(palette)))
    head = b'GIF89a' + struct.pack('<HHBBB', w, h, 0xF7, 0, 0) + table
    control = b''
    if transparent is not None:
        control = b'\x21\xF9\x04' + struct.pack('<BHB', 1, 0, transparent) + b'\0'
    data = _lzw([i for row in pixels for i in row], 8)
    blocks = b''.join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    image = b'\x2C' + struct.pack('<HHHHB', 0, 0, w, h, 0) + b'\x08' + blocks + b'\0'
    return head + control + image + b'\x3B'


def seated_table(width, height, seats, top):
    """A game table's picture in the room, over the module palette: index 0 (which does not show)
    around it, the table top drawn by top(rows), and a framed cushion for each seat of the game's
    seat list where the list puts it (seats: ((x, y, w, h), (r, g, b)) pairs), so a member sees
    where to double-click to sit."""
    rows = [[0] * width for _ in range(height)]
    top(rows)
    rim = nearest((36, 36, 0))
    for (x0, y0, w, h), colour in seats:
        cushion = nearest(colour)
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                rows[y][x] = rim if x in (x0, x0 + w - 1) or y in (y0, y0 + h - 1) else cushion
    return gif(rows, MODULE_PALETTE, transparent=0)


def wav(samples, rate):
    """A mono 16-bit PCM RIFF WAVE of the samples (-32768..32767)."""
    data = struct.pack('<%dh' % len(samples), *samples)
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate * 2, 2, 16)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body


def tone(parts, rate=11025, volume=0.5):
    """Samples of tones one after another: parts are (start Hz, end Hz, ms), each sliding from its
    start to its end pitch and fading in and out over a few ms so it does not click."""
    import math
    samples, phase = [], 0.0
    for start, stop, ms in parts:
        count = rate * ms // 1000
        fade = max(1, rate * 4 // 1000)
        for i in range(count):
            pitch = start + (stop - start) * i / count
            phase += 2 * math.pi * pitch / rate
            level = min(1.0, i / fade, (count - 1 - i) / fade)
            samples.append(int(round(32767 * volume * level * math.sin(phase))))
    return samples


def speak(text, voice='en', speed=150):
    """Samples and rate of the text spoken by espeak-ng (Debian's espeak-ng); its output is the
    same on every run for one version of the program."""
    import os
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'spoken.wav')
        subprocess.run(['espeak-ng', '-v', voice, '-s', str(speed), '-w', path, text], check=True)
        with open(path, 'rb') as f:
            image = f.read()
    rate = struct.unpack_from('<I', image, 24)[0]
    at = 12
    while image[at:at + 4] != b'data':
        at += 8 + struct.unpack_from('<I', image, at + 4)[0]
    size = min(struct.unpack_from('<I', image, at + 4)[0], len(image) - at - 8) // 2 * 2
    return list(struct.unpack_from('<%dh' % (size // 2), image, at + 8)), rate

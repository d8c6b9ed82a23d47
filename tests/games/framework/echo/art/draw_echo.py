"""The echo game's artwork, the first user of the games' drawing: its table picture and a stone
(GIFs whose index 0 does not show), a pulse strip of four 16 x 16 frames on black (the masked
sprite's transparent colour), a cursor, two synthesized effects and the game's name spoken
(draw_echo_board.py draws its board). Every 8-bit picture carries the module palette."""
import math

from artlib import cursor, gif, module_bmp, MODULE_PALETTE, nearest, speak, strip, tone, wav

RIM, WOOD, SEAT, STONE, STONE_LIGHT, PULSE = (
    nearest(c) for c in ((109, 72, 0), (145, 109, 0), (218, 36, 0), (72, 72, 170), (145, 145, 255),
                         (255, 218, 85)))
SPOKEN_TEXT = 'Echo'


def _disc(size, colour, rim, light=None):
    """A filled circle on index 0 with a one-pixel rim and a light spot up left."""
    c = (size - 1) / 2
    rows = [[0] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d <= c - 1:
                rows[y][x] = colour
            elif d <= c + 0.3:
                rows[y][x] = rim
            if light is not None and d <= c - 1 and math.hypot(x - c * 0.6, y - c * 0.6) <= size / 8:
                rows[y][x] = light
    return rows


def table_pixels():
    """The table picture (32 x 32): a round wooden table with two red seats across it."""
    rows = _disc(32, WOOD, RIM)
    for cx in (4, 27):
        for y in range(13, 19):
            for x in range(cx - 3, cx + 3):
                rows[y][x] = SEAT
    return rows, MODULE_PALETTE


def stone_pixels():
    """A playing stone (24 x 24)."""
    return _disc(24, STONE, RIM, STONE_LIGHT), MODULE_PALETTE


def pulse():
    """Four frames of a ring growing from the middle, on black."""
    frames = []
    for radius in (2, 4, 6, 7):
        rows = [[0] * 16 for _ in range(16)]
        for y in range(16):
            for x in range(16):
                if abs(math.hypot(x - 7.5, y - 7.5) - radius) < 1.0:
                    rows[y][x] = PULSE
        frames.append(rows)
    return module_bmp(strip(frames))


def pointer():
    """An arrow with two echo arcs beside its tip; the hot spot is the tip."""
    grid = [[0] * 32 for _ in range(32)]
    for y in range(16):
        for x in range(y // 2 + 1):
            grid[y][x] = 1 if x in (0, y // 2) or y == 15 else 2
    for r in (6, 9):
        for a in range(-30, 31, 5):
            x = int(round(4 + r * math.cos(math.radians(a - 45))))
            y = int(round(4 + r * math.sin(math.radians(a - 45)) + r))
            if 0 <= x < 32 and 0 <= y < 32:
                grid[y][x] = 1
    return cursor(grid, (0, 0))


def ping():
    """400 ms: a short rise and its fainter echo."""
    return wav(tone([(660, 990, 150), (0, 0, 100)]) + tone([(660, 990, 150)], volume=0.2), 11025)


def knock():
    """200 ms: two low knocks."""
    return wav(tone([(180, 90, 60), (0, 0, 40), (180, 90, 60), (0, 0, 40)], volume=0.7), 11025)


def spoken():
    samples, rate = speak(SPOKEN_TEXT)
    return wav(samples, rate)


ART = {
    'echo_table.gif': lambda: gif(*table_pixels(), transparent=0),
    'echo_stone.gif': lambda: gif(*stone_pixels(), transparent=0),
    'echo_pulse.bmp': pulse,
    'echo_pointer.cur': pointer,
    'echo_ping.wav': ping,
    'echo_knock.wav': knock,
    'echo_spoken.wav': spoken,
}

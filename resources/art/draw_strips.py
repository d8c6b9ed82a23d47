"""Art of the room view's strips: the banner strip (bitmap 468, ten frames: a globe with a light
that circles it while a page loads; frame 0 is the resting picture), the attention picture of page
tabs (bitmap 280, 16 x 16, on the edition's transparent grey) and the hand cursor (258)."""
import math

from artlib import bmp24, cursor, mix

FRAMES = 10
FRAME_W, FRAME_H = 32, 32
TRANSPARENT = (204, 204, 204)  # the edition's colour 0


def banner_strip():
    panel_top, panel_bottom = (236, 238, 244), (178, 186, 204)
    sea, sea_light, land, rim = (40, 92, 180), (96, 150, 226), (64, 150, 84), (16, 40, 96)
    light, light_core = (255, 170, 40), (255, 240, 170)
    pixels = []
    for y in range(FRAME_H):
        row = []
        for frame in range(FRAMES):
            angle = -math.pi / 2 + 2 * math.pi * frame / FRAMES
            lx, ly = 15.5 + 12.5 * math.cos(angle), 15.5 + 12.5 * math.sin(angle)
            for x in range(FRAME_W):
                colour = mix(panel_top, panel_bottom, y / (FRAME_H - 1))
                if x in (0, FRAME_W - 1) or y in (0, FRAME_H - 1):
                    colour = (120, 128, 148)
                dx, dy = x - 15.5, y - 15.5
                r = math.hypot(dx, dy)
                if r <= 9.5:
                    # Lit from the upper left; two continents drawn as blobs.
                    colour = mix(sea_light, sea, min(1.0, math.hypot(dx + 4, dy + 4) / 14))
                    if math.hypot(dx + 3, dy - 2) < 4 or math.hypot(dx - 4, dy + 3) < 3:
                        colour = land
                    if abs(dy) < 0.6 or abs(dx) < 0.6:
                        colour = mix(colour, (230, 240, 255), 0.5)
                elif r <= 10.5:
                    colour = rim
                d = math.hypot(x - lx, y - ly)
                if d <= 1.2:
                    colour = light_core
                elif d <= 2.6:
                    colour = light
                row.append(colour)
        pixels.append(row)
    return bmp24(pixels)


TAB_ATTENTION = [
    "                ",
    "    ########    ",
    "  ##oooooooo##  ",
    " #ooooorrooooo# ",
    "#oooooorroooooo#",
    "#oooooorroooooo#",
    "#oooooorroooooo#",
    "#oooooooooooooo#",
    "#oooooorroooooo#",
    " #oooooooooooo# ",
    "  ##oooooooo##  ",
    "    #o######    ",
    "   #o#          ",
    "  ##            ",
    "                ",
    "                ",
]


def tab_attention():
    colours = {' ': TRANSPARENT, '#': (0, 0, 0), 'o': (255, 248, 150), 'r': (210, 20, 20)}
    return bmp24([[colours[c] for c in row] for row in TAB_ATTENTION])


HAND = [
    "     ##",
    "    #oo#",
    "    #oo#",
    "    #oo#",
    "    #oo#",
    "    #oo###",
    "    #oo#oo###",
    "    #oo#oo#oo##",
    "    #oo#oo#oo#o#",
    " ## #oo#oo#oo#oo#",
    "#oo##oooooooooooo#",
    "#ooo#oooooooooooo#",
    " #oooooooooooooo#",
    "  #ooooooooooooo#",
    "  #ooooooooooooo#",
    "   #oooooooooooo#",
    "   #ooooooooooo#",
    "    #oooooooooo#",
    "    #oooooooooo#",
    "     #oooooooo#",
    "     #oooooooo#",
    "     ##########",
]


def hand_cursor():
    cells = {' ': 0, '#': 1, 'o': 2}
    grid = [[0] * 32 for _ in range(32)]
    for y, row in enumerate(HAND):
        for x, c in enumerate(row):
            grid[y][x] = cells[c]
    return cursor(grid, (5, 0))


ART = {
    'banner_strip.bmp': banner_strip,
    'tab_attention.bmp': tab_attention,
    'hand.cur': hand_cursor,
}

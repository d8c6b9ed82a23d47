"""Art of the status picture: bitmap 266, a strip of four 76 x 25 frames, one per state of the
local member in the place. Each frame has a lamp at the left in the state's colour and a room at
the right: 0 waiting (amber, the member in the doorway), 1 participating (green, inside the
room), 2 observing (blue, outside it), 3 disconnected (red, the room empty, greyed and crossed
out)."""
import math

from artlib import bmp24, mix

FRAMES = 4
FRAME_W, FRAME_H = 76, 25
PANEL_TOP, PANEL_BOTTOM, PANEL_EDGE = (236, 238, 244), (178, 186, 204), (120, 128, 148)
ROOM, ROOM_EDGE, ROOM_FLOOR = (252, 248, 232), (96, 76, 48), (214, 190, 150)
GREY_ROOM, GREY_EDGE = (214, 214, 214), (140, 140, 140)
ROOM_LEFT, ROOM_RIGHT, ROOM_TOP, ROOM_BOTTOM = 40, 70, 4, 20
DOOR_TOP = 9
# Per frame: the lamp's colour, and where the member stands (None: nobody).
STATES = [
    ((232, 160, 24), ROOM_LEFT),
    ((40, 160, 64), 56),
    ((48, 96, 200), 29),
    ((200, 32, 32), None),
]
FIGURE = (40, 44, 60)


def _member(x, y, cx):
    """A head and shoulders standing on the room's floor line, centred on cx."""
    if math.hypot(x - cx, y - 9) <= 2.6:
        return True
    if 12 <= y <= ROOM_BOTTOM - 1:
        half = 2 + (y - 12) * 0.35
        return abs(x - cx) <= half
    return False


def _room(x, y, greyed):
    """The room's colour at (x, y), or None outside it; its left wall has an open door."""
    if not (ROOM_LEFT <= x <= ROOM_RIGHT and ROOM_TOP <= y <= ROOM_BOTTOM):
        return None
    door = x == ROOM_LEFT and y >= DOOR_TOP
    if (x in (ROOM_LEFT, ROOM_RIGHT) or y in (ROOM_TOP, ROOM_BOTTOM)) and not door:
        return GREY_EDGE if greyed else ROOM_EDGE
    if door:
        return None
    if y >= ROOM_BOTTOM - 3:
        return GREY_ROOM if greyed else ROOM_FLOOR
    return GREY_ROOM if greyed else ROOM


def _pixel(frame, x, y):
    lamp, stands = STATES[frame]
    disconnected = stands is None
    if x in (0, FRAME_W - 1) or y in (0, FRAME_H - 1):
        return PANEL_EDGE
    colour = mix(PANEL_TOP, PANEL_BOTTOM, y / (FRAME_H - 1))
    # The lamp: lit from the upper left, with a dark rim.
    r = math.hypot(x - 13, y - 12)
    if r <= 7.5:
        colour = mix(mix(lamp, (255, 255, 255), 0.6), lamp, min(1.0, math.hypot(x - 11, y - 10) / 7))
    elif r <= 8.6:
        colour = mix(lamp, (0, 0, 0), 0.55)
    room = _room(x, y, disconnected)
    if room is not None:
        colour = room
    if stands is not None and _member(x, y, stands):
        colour = FIGURE
    if disconnected and ROOM_LEFT + 4 <= x <= ROOM_RIGHT - 4:
        # Two strokes from corner to corner across the empty room.
        t = (x - ROOM_LEFT - 4) / (ROOM_RIGHT - ROOM_LEFT - 8)
        down, up = ROOM_TOP + 2 + t * 12, ROOM_BOTTOM - 2 - t * 12
        if abs(y - down) <= 1.0 or abs(y - up) <= 1.0:
            colour = lamp
    return colour


def status_strip():
    return bmp24([[_pixel(x // FRAME_W, x % FRAME_W, y) for x in range(FRAME_W * FRAMES)]
                  for y in range(FRAME_H)])


ART = {'status_picture_strip.bmp': status_strip}

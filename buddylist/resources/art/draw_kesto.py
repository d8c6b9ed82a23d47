"""kesto's pictures: the program's icon 128 (32 x 32 and 16 x 16), two buddies side by side, and
bitmap 346, the application palette picture: its 256-entry colour table (a 6 x 6 x 6 colour cube
and a ramp of pale blue shades) is the palette kesto's pictures share, and the frame stretches it
behind everything, so it is a quiet wash that keeps its look at any size."""
import math

from artlib import bmp24, bmp8, icon_file, icon_image, mix

SAMPLES = 3

CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
RAMP_STEPS = 256 - len(CUBE)
RAMP_DARK, RAMP_LIGHT = (176, 196, 222), (244, 248, 253)
PALETTE = CUBE + [mix(RAMP_DARK, RAMP_LIGHT, i / (RAMP_STEPS - 1)) for i in range(RAMP_STEPS)]
assert len(PALETTE) == 256


def _buddy(cx, top, body, rim):
    """A person of the 32 x 32 grid: a head above rounded shoulders, lit from the upper left."""
    def shape(x, y):
        head = math.hypot(x - cx, y - (top + 5))
        if head <= 5:
            return mix(mix(body, (255, 255, 255), 0.45), body, min(1.0, math.hypot(x - cx + 2, y - top - 3) / 6))
        if head <= 6:
            return rim
        dx, dy = (x - cx) / 10, (y - (top + 21)) / 9
        if y >= top + 12 and y <= top + 22 and dx * dx + dy * dy <= 1:
            return mix(body, rim, max(0.0, (y - top - 12) / 14)) if dx * dx + dy * dy <= 0.8 else rim
        return None
    return shape


_BACK = _buddy(20, 3, (66, 133, 244), (20, 60, 140))
_FRONT = _buddy(12, 8, (52, 168, 83), (16, 90, 40))


def _icon_point(x, y):
    front = _FRONT(x, y)
    return front if front is not None else _BACK(x, y)


def program_icon():
    return icon_file([icon_image(_icon_point, 32, SAMPLES), icon_image(_icon_point, 16, SAMPLES)])


def _disc(inner, outer, rim):
    """The buddies on a round disc of the 32 x 32 grid, shaded from the centre out."""
    def point(x, y):
        person = _icon_point(x, y)
        if person is not None:
            return person
        d = math.hypot(x - 16, y - 16)
        if d <= 15:
            return mix(inner, outer, d / 15)
        return rim if d <= 16 else None
    return point


# The member is told to look for the yellow icon; the blink flashes it pale.
_TRAY = _disc((255, 236, 120), (245, 160, 20), (150, 80, 0))
_TRAY_FLASH = _disc((255, 255, 255), (255, 244, 200), (200, 160, 90))


def tray_icon():
    """Icon 160, the tray's icon: the buddies on a yellow disc."""
    return icon_file([icon_image(_TRAY, 16, SAMPLES), icon_image(_TRAY, 32, SAMPLES)])


def tray_blink_icon():
    """Icon 161, shown in turn with 160 while the tray icon blinks: the disc flashed pale."""
    return icon_file([icon_image(_TRAY_FLASH, 16, SAMPLES), icon_image(_TRAY_FLASH, 32, SAMPLES)])


def palette_picture():
    """96 x 128: the pale ramp, lighter towards the top, with a slow wave across."""
    w, h = 96, 128
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            t = 1.0 - 0.8 * y / (h - 1) + 0.05 * math.sin(x * math.pi / 24 + y * math.pi / 40)
            row.append(len(CUBE) + int(round(max(0.0, min(1.0, t)) * (RAMP_STEPS - 1))))
        rows.append(row)
    return bmp8(rows, PALETTE)


FRAME_TOP = (190, 35)
BANNER = (26, 6, 148, 29)  # the parked banner's place: 122 x 23 centred on x = 87


def frame_top():
    """Bitmap 203, the frame's top, 190 x 35: a blue band fading down into the wash, with a sunken
    well where the banner sits and a small pair of buddies at its right."""
    w, h = FRAME_TOP
    left, top, right, bottom = BANNER
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            colour = mix((70, 110, 190), RAMP_LIGHT, min(1.0, y / (h - 1)) ** 0.7)
            if left - 2 <= x < right + 2 and top - 2 <= y < bottom + 2:
                edge_dark = x < left or y < top
                edge_light = x >= right or y >= bottom
                colour = (40, 60, 110) if edge_dark else (250, 252, 255) if edge_light else (228, 236, 248)
            elif x >= 156 and y >= 3:
                person = _icon_point(x - 156, y - 3) if x - 156 < 32 else None
                if person is not None:
                    colour = person
            row.append(colour)
        rows.append(row)
    return bmp24(rows)


def banner_frame():
    """Bitmap 204, the banner's frame, 124 x 64 in kesto's palette: stretched over a banner with
    the ad inside its one-pixel edge, so only the dark edge shows round the picture."""
    w, h = 124, 64
    edge = 1 * 6 + 3  # (0, 51, 153) of the colour cube
    ramp = len(CUBE)
    rows = []
    for y in range(h):
        fill = ramp + (RAMP_STEPS - 1) * y // (h - 1)
        rows.append([edge if x in (0, w - 1) or y in (0, h - 1) else fill for x in range(w)])
    return bmp8(rows, PALETTE)


ART = {'kesto.ico': program_icon, 'kesto_palette.bmp': palette_picture, 'frame_top.bmp': frame_top,
       'tray.ico': tray_icon, 'tray_blink.ico': tray_blink_icon, 'banner_frame.bmp': banner_frame}

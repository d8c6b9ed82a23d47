"""Artwork of the picture chooser: 16 x 16 frames side by side. Bitmap 292 (32 x 16): a closed
folder (frame 0) and an opened one (frame 1). Bitmap 293 (64 x 16): the places a folder tree
starts from, as removable (0), fixed (1), remote (2) and disc (3) stores. The background is
white, the colour of the rows they stand on."""
from artlib import bmp8

WHITE, INK, FOLDER, FOLDER_DARK, PAPER, CASE, CASE_DARK, LAMP, WIRE, DISC = range(10)
PALETTE = [(255, 255, 255), (0, 0, 0), (255, 214, 96), (176, 128, 16), (250, 250, 240),
           (192, 192, 192), (112, 112, 112), (0, 160, 0), (0, 0, 160), (200, 220, 255)]

SIDE = 16


def _blank():
    return [[WHITE] * SIDE for _ in range(SIDE)]


def _rect(rows, left, top, right, bottom, fill, rim=None):
    for y in range(top, bottom):
        for x in range(left, right):
            edge = y in (top, bottom - 1) or x in (left, right - 1)
            rows[y][x] = rim if rim is not None and edge else fill


def _folder(opened):
    rows = _blank()
    _rect(rows, 1, 3, 7, 5, FOLDER, INK)          # the tab
    _rect(rows, 1, 4, 15, 14, FOLDER, INK)        # the back
    if opened:
        _rect(rows, 3, 6, 14, 9, PAPER, INK)      # a sheet standing out
        for y in range(8, 14):                    # the front, leaning open
            shift = (13 - y) // 2
            for x in range(1 + shift, 16 - (13 - y) // 3):
                edge = y in (8, 13) or x == 1 + shift or x == 15 - (13 - y) // 3
                rows[y][x] = INK if edge else FOLDER_DARK
    return rows


def _drive(kind):
    rows = _blank()
    if kind == 3:                                 # a disc with its hole
        for y in range(SIDE):
            for x in range(SIDE):
                d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
                if d2 <= 2.5:
                    rows[y][x] = WHITE
                elif d2 <= 6:
                    rows[y][x] = CASE_DARK
                elif d2 <= 42:
                    rows[y][x] = DISC
                elif d2 <= 56:
                    rows[y][x] = INK
        return rows
    _rect(rows, 0, 5, 16, 12, CASE, INK)          # the case
    _rect(rows, 2, 9, 4, 11, LAMP)                # its lamp
    if kind == 0:                                 # a slot for the medium
        _rect(rows, 5, 7, 14, 8, INK)
    else:
        _rect(rows, 6, 9, 14, 10, CASE_DARK)
    if kind == 2:                                 # the wire to elsewhere
        _rect(rows, 7, 12, 9, 15, WIRE)
        _rect(rows, 2, 14, 14, 16, WIRE)
    return rows


def _strip(frames):
    return [sum((frame[y] for frame in frames), []) for y in range(SIDE)]


def folders():
    return bmp8(_strip([_folder(False), _folder(True)]), PALETTE)


def roots():
    return bmp8(_strip([_drive(k) for k in range(4)]), PALETTE)


ART = {'gallery_folders.bmp': folders, 'gallery_roots.bmp': roots}

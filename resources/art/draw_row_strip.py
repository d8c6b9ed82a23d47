"""Artwork of the auditorium row strip: bitmap 485 (24 x 32), a free seat seen from the front, a
red theatre chair with its back, cushion and arms on the light grey of an empty cell. Every empty
seat of the strip draws it stretched to its cell, so it stays simple shapes without fine lines."""
from artlib import bmp8

BACK, RIM, PLUSH, SHINE, SHADE, ARM, FLOOR = range(7)
PALETTE = [(204, 204, 204), (72, 24, 24), (168, 32, 40), (208, 80, 88), (120, 20, 28), (96, 64, 40),
           (176, 176, 176)]
W, H = 24, 32


def empty_seat():
    rows = [[BACK] * W for _ in range(H)]

    def box(left, top, right, bottom, fill, rim=RIM):
        for y in range(top, bottom):
            for x in range(left, right):
                edge = x in (left, right - 1) or y in (top, bottom - 1)
                rows[y][x] = rim if edge else fill

    box(5, 3, 19, 19, PLUSH)       # the back rest
    for y in range(5, 17):         # its sheen on the left
        rows[y][7] = SHINE
    box(3, 18, 21, 25, SHADE)      # the folded cushion
    box(1, 14, 5, 27, ARM)         # the arms
    box(19, 14, 23, 27, ARM)
    for y in range(27, 31):        # the legs on the floor
        rows[y][2] = rows[y][21] = RIM
    for x in range(W):
        rows[31][x] = FLOOR
    return bmp8(rows, PALETTE)


ART = {'row_empty_seat.bmp': empty_seat}

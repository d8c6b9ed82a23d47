"""Art of the auditorium seat map, and the table of its 108 sections.

The sections are quadrilaterals on eight arcs round the stage (centre STAGE, below the chart's
middle), numbered from the arc nearest the stage: 9, 11, 13 and five times 15 sections, each arc
left to right. Four sections are fixed points (PINNED: the first and last of the first arc, the
first of the second and the last of the eighth); the others are cut from rings of the arcs'
radii between them and the chart's edges. Each section's corners run inner-left, outer-left,
outer-right, inner-right. The checks below keep every section convex, inside x 7..176 and
y 8..182, and clear of every other section pixel for pixel, rasterised as the platform's polygon
regions are (pixel centres at integer points, top and left edges inside).

Written here: 348, the 187 x 260 chart (8 bits a pixel; white, the stage, every section in the in-use colour);
347 the free seat, 351 the own seat and 404-408 the five occupied looks (19 x 29 cells); 465
the dialog's background tile (32 x 32); cursor 464 over a section (a magnifier). The table goes
to client/community/seating/SectionQuads.cpp, which the chart's hit test compiles: run
make_art.py after changing anything here, and both move together."""
import math
import os

from artlib import bmp24, bmp8, cursor, mix
from draw_avatars import cursor_grid, ellipse, paint, rect, rounded

WIDTH, HEIGHT = 187, 260
LEFT, RIGHT, TOP, BOTTOM = 7, 176, 8, 182
STAGE = (93.0, 216.0)
ARC_SIZES = [9, 11, 13, 15, 15, 15, 15, 15]
# Inner and outer radius of each arc's generated sections.
RINGS = [(56, 66), (72, 83), (89, 101), (107, 119), (125, 137), (143, 155), (161, 173), (180, 193)]
GAP_PIXELS = 3.0
PINNED = {
    0: [(52, 182), (45, 174), (49, 164), (56, 172)],
    8: [(129, 170), (135, 163), (141, 172), (134, 182)],
    9: [(40, 170), (32, 162), (38, 152), (44, 159)],
    107: [(161, 46), (167, 33), (175, 40), (169, 52)],
}

WHITE = (255, 255, 255)
IN_USE = (168, 52, 52)
STAGE_WOOD, STAGE_EDGE = (150, 110, 60), (96, 64, 30)


def _angle(p):
    """Degrees from straight up, seen from the stage; right is positive."""
    return math.degrees(math.atan2(p[0] - STAGE[0], STAGE[1] - p[1]))


def _point(r, degrees):
    a = math.radians(degrees)
    return (int(round(STAGE[0] + r * math.sin(a))), int(round(STAGE[1] - r * math.cos(a))))


def _edge_angle(r, x):
    """The angle at which radius r reaches column x."""
    return math.degrees(math.asin(max(-1.0, min(1.0, (x - STAGE[0]) / r))))


def _ring(inner, outer, first, last, count):
    """count sections between the angles first and last, split evenly with a gap between them."""
    gap = math.degrees(GAP_PIXELS / ((inner + outer) / 2))
    width = (last - first - (count - 1) * gap) / count
    out = []
    for j in range(count):
        a = first + j * (width + gap)
        b = a + width
        out.append([_point(inner, a), _point(outer, a), _point(outer, b), _point(inner, b)])
    return out


def sections():
    table = []
    index = 0
    for arc, count in enumerate(ARC_SIZES):
        inner, outer = RINGS[arc]
        first_index, last_index = index, index + count - 1
        free = [i for i in range(first_index, last_index + 1) if i not in PINNED]
        margin = math.degrees(GAP_PIXELS / inner)
        left = max(_edge_angle(outer, LEFT + 1), -math.degrees(math.acos((STAGE[1] - BOTTOM + 1) / inner)))
        right = min(_edge_angle(outer, RIGHT - 1), math.degrees(math.acos((STAGE[1] - BOTTOM + 1) / inner)))
        if first_index in PINNED:
            left = max(_angle(p) for p in PINNED[first_index]) + margin
        if last_index in PINNED:
            right = min(_angle(p) for p in PINNED[last_index]) - margin
        ring = iter(_ring(inner, outer, left, right, len(free)))
        for i in range(first_index, last_index + 1):
            table.append(PINNED[i] if i in PINNED else next(ring))
        index += count
    return table


# ---- the platform's polygon rasterisation ----

def _ceil_div(n, d):
    return -((-n) // d)


def region_spans(points):
    """Rows of [left, right) spans, alternate fill, as the platform fills a polygon region."""
    ys = [p[1] for p in points]
    spans = {}
    for y in range(min(ys), max(ys)):
        xs = []
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if ay == by:
                continue
            if ay > by:
                ax, ay, bx, by = bx, by, ax, ay
            if y < ay or y >= by:
                continue
            d = by - ay
            xs.append(_ceil_div(ax * d + (y - ay) * (bx - ax), d))
        xs.sort()
        spans[y] = [(xs[k], xs[k + 1]) for k in range(0, len(xs) - 1, 2) if xs[k] < xs[k + 1]]
    return spans


def pixels_of(points):
    return {(x, y) for y, row in region_spans(points).items() for a, b in row for x in range(a, b)}


def _convex(q):
    signs = set()
    for k in range(4):
        (ax, ay), (bx, by), (cx, cy) = q[k], q[(k + 1) % 4], q[(k + 2) % 4]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if cross == 0:
            return False
        signs.add(cross > 0)
    return len(signs) == 1


def checked_sections():
    table = sections()
    assert len(table) == 108
    seen = {}
    for i, q in enumerate(table):
        assert _convex(q), i
        assert all(LEFT <= x <= RIGHT and TOP <= y <= BOTTOM for x, y in q), (i, q)
        for p in pixels_of(q):
            assert p not in seen, (i, seen.get(p), p)
            seen[p] = i
    return table


# ---- the chart and its table ----

def chart():
    table = checked_sections()
    owner = {}
    for i, q in enumerate(table):
        for p in pixels_of(q):
            owner[p] = i
    stage = ellipse(STAGE[0], STAGE[1] - 14, 34, 20)
    stage_rim = ellipse(STAGE[0], STAGE[1] - 14, 36, 22)
    # Eight bits a pixel: the picture library takes bitmap resources of at most 80000 bytes.
    palette = [WHITE, IN_USE, STAGE_WOOD, STAGE_EDGE]
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if (x, y) in owner:
                row.append(1)
            elif y < 200 and stage(x + 0.5, y + 0.5):
                row.append(2)
            elif y < 200 and stage_rim(x + 0.5, y + 0.5):
                row.append(3)
            else:
                row.append(0)
        rows.append(row)
    return bmp8(rows, palette)


def table_source():
    table = checked_sections()
    lines = ['// Generated by resources/art/draw_seatmap.py (run resources/art/make_art.py); do not edit.',
             '// The 108 sections of the seat map\'s chart, in chart coordinates, drawn into picture 348',
             '// from the same table.', '',
             '#include "client/community/seating/SectionQuads.h"', '',
             'const std::array<SectionQuad, kSectionCount> kSectionQuads = {{']
    for i, q in enumerate(table):
        corners = ', '.join('{%d, %d}' % p for p in q)
        lines.append('    {{%s}}, // %d' % (corners, i))
    lines += ['}};', '']
    return '\n'.join(lines).encode()


# ---- the seat cells ----

CELL_W, CELL_H = 19, 29
FLOOR = (236, 230, 214)
CHAIR, CHAIR_DARK = (120, 40, 40), (80, 24, 24)
LOOKS = [((52, 110, 180), (30, 70, 120)), ((200, 120, 40), (130, 70, 20)), ((60, 150, 80), (30, 95, 45)),
         ((150, 70, 160), (95, 40, 105)), ((200, 190, 60), (130, 120, 30))]


def _chair():
    return [(rounded(2, 9, 17, 24, 3), CHAIR_DARK), (rounded(3, 10, 16, 23, 2), CHAIR),
            (rect(3, 23, 5, 28), CHAIR_DARK), (rect(14, 23, 16, 28), CHAIR_DARK)]


def _person(shirt, rim, skin=(244, 204, 168)):
    return [(ellipse(9.5, 21, 6.6, 6.5), rim), (ellipse(9.5, 21, 5.8, 5.8), shirt),
            (ellipse(9.5, 9, 4.4, 4.6), (110, 72, 40)), (ellipse(9.5, 9.5, 3.7, 3.9), skin)]


def _cell(layers):
    return bmp24(paint(CELL_W, CELL_H, lambda x, y: FLOOR, layers))


def free_seat():
    return _cell(_chair())


def own_seat():
    halo = [(ellipse(9.5, 15, 9.5, 14.5), (255, 220, 90))]
    return _cell(halo + _chair() + _person((255, 255, 255), (200, 160, 20)))


def occupied(look):
    shirt, rim = LOOKS[look]
    return lambda: _cell(_chair() + _person(shirt, rim))


# ---- the dialog's background and the section cursor ----

def background_tile():
    base, line = (196, 206, 222), (180, 192, 212)
    rows = []
    for y in range(32):
        rows.append([mix(base, line, 1.0 if (x + y) % 16 == 0 or (x - y) % 16 == 0 else 0.0)
                     for x in range(32)])
    return bmp24(rows)


MAGNIFIER = [
    "   #####       ",
    "  #ooooo#      ",
    " #oo   oo#     ",
    "#oo     oo#    ",
    "#o       o#    ",
    "#o   #   o#    ",
    "#o  ###  o#    ",
    "#o   #   o#    ",
    "#oo     oo#    ",
    " #oo   oo#     ",
    "  #ooooo###    ",
    "   #####ooo#   ",
    "         #ooo# ",
    "          #ooo#",
    "           #o# ",
    "            #  ",
]


def section_cursor():
    return cursor(cursor_grid([(MAGNIFIER, 0, 0)]), (5, 5))


SOURCE = os.path.join('..', '..', 'client', 'community', 'seating', 'SectionQuads.cpp')

ART = {
    'seatmap_chart.bmp': chart,
    'seatmap_free.bmp': free_seat,
    'seatmap_own.bmp': own_seat,
    'seatmap_background.bmp': background_tile,
    'seatmap_section.cur': section_cursor,
    SOURCE: table_source,
}
ART.update({'seatmap_look%d.bmp' % k: occupied(k) for k in range(5)})

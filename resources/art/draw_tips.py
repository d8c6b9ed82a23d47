"""Artwork of the tips of the day: bitmap 451 (193 x 27), a row of three chat tabs whose last one
carries the small bubble of news not yet seen, and bitmap 452 (87 x 23), the two tabs of a tour
page with the first one chosen. Backgrounds are the resource library's colour 0 (204, 204, 204),
the colour the tip panel leaves out, so the pictures stand on its white; nothing in them is
quite black, the colour of the tip's text."""
from artlib import bmp8

BACK, FACE, LIGHT, SHADOW, DARK, LABEL, BUBBLE, BUBBLE_RIM, CHOSEN = range(9)
PALETTE = [(204, 204, 204), (192, 192, 192), (255, 255, 255), (128, 128, 128), (48, 48, 48),
           (0, 0, 128), (255, 230, 64), (200, 150, 0), (224, 224, 224)]


def _tab_row(width, height, tabs, chosen, bubble):
    """Tabs as (left, right) spans over a baseline; the chosen tab stands one row higher and
    lighter; each carries a short bar where its label goes."""
    rows = [[BACK] * width for _ in range(height)]
    base = height - 2
    for x in range(width):
        rows[base][x] = LIGHT
        rows[base + 1][x] = SHADOW
    for i, (left, right) in enumerate(tabs):
        top = 2 if i == chosen else 4
        fill = CHOSEN if i == chosen else FACE
        for y in range(top, base + (1 if i == chosen else 0)):
            for x in range(left, right):
                rows[y][x] = fill
        for y in range(top, base):
            rows[y][left] = LIGHT
            rows[y][right - 1] = DARK
            rows[y][right - 2] = SHADOW
        for x in range(left + 1, right - 1):
            rows[top][x] = LIGHT
        mid = (top + base) // 2
        for x in range(left + 5, right - 6):
            rows[mid][x] = LABEL
            rows[mid + 1][x] = LABEL if x % 3 else fill
        if bubble == i:
            cx, cy = right - 6, top + 3
            for y in range(cy - 3, cy + 4):
                for x in range(cx - 3, cx + 4):
                    d2 = (x - cx) ** 2 + (y - cy) ** 2
                    if d2 <= 6:
                        rows[y][x] = BUBBLE
                    elif d2 <= 11:
                        rows[y][x] = BUBBLE_RIM
    return rows


def news_tab():
    return bmp8(_tab_row(193, 27, [(0, 62), (64, 126), (128, 193)], chosen=0, bubble=2), PALETTE)


def tour_tabs():
    return bmp8(_tab_row(87, 23, [(0, 43), (44, 87)], chosen=0, bubble=None), PALETTE)


ART = {'tips_news_tab.bmp': news_tab, 'tips_tour_tabs.bmp': tour_tabs}

"""The instant-message windows' pictures: the background stretched behind them (a soft blue
wash), the 360 x 45 top strip whose leftmost 20 columns tile to the left of it, and the picture
buttons of the conversation and Send Message windows (normal, pressed, disabled) in the panel's
button style."""
from artlib import bmp24, draw_caption, mix
from draw_panel import GLYPHS as PANEL_GLYPHS, button
from draw_strip import GLYPHS as STRIP_GLYPHS

# The panel's and strip's pixel font, with the letters the captions add.
GLYPHS = {
    **PANEL_GLYPHS,
    **STRIP_GLYPHS,
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'p': ['0000', '0000', '1110', '1001', '1110', '1000', '1000'],
    's': ['0000', '0000', '0111', '1000', '0110', '0001', '1110'],
    'g': ['0000', '0000', '0111', '1001', '0111', '0001', '0110'],
}
BACK_TOP = (236, 242, 252)
BACK_BOTTOM = (204, 218, 242)
STRIP_LEFT = (60, 80, 140)
STRIP_RIGHT = (120, 150, 210)


def background():
    """64 x 64, stretched over the windows' client areas."""
    return bmp24([[mix(BACK_TOP, BACK_BOTTOM, y / 63)] * 64 for y in range(64)])


def top_strip():
    """360 x 45: a band darkening to the left, where its first 20 columns are all one colour per
    row so that their copies continue it seamlessly, with a bubble and the word Messages."""
    w, h = 360, 45
    rows = []
    for y in range(h):
        shade = mix(STRIP_LEFT, (30, 45, 100), y / (h - 1))
        row = []
        for x in range(w):
            t = max(0, x - 20) / (w - 21)
            row.append(mix(shade, mix(STRIP_RIGHT, (90, 120, 190), y / (h - 1)), t))
        rows.append(row)
    # A speech bubble near the right end.
    cx, cy = 320, 20
    for y in range(h):
        for x in range(w):
            d = ((x - cx) / 22) ** 2 + ((y - cy) / 12) ** 2
            if d <= 1:
                rows[y][x] = (250, 250, 255) if d < 0.8 else (40, 55, 110)
    for i in range(6):
        for x in range(cx - 12 + i, cx - 8):
            rows[cy + 11 + i][x] = (250, 250, 255)
    draw_caption(rows, GLYPHS, 'Messages', 200, 19, (255, 255, 255))
    return bmp24(rows)


def buttons(width, text, normal, pressed, disabled, height=21):
    return {
        normal: lambda: button(width, text, 'normal', height, GLYPHS),
        pressed: lambda: button(width, text, 'pressed', height, GLYPHS),
        disabled: lambda: button(width, text, 'disabled', height, GLYPHS),
    }


ART = {
    'message_back.bmp': background,
    'message_top.bmp': top_strip,
    # The conversation window's buttons.
    **buttons(62, 'Cancel', 'im_cancel.bmp', 'im_cancel_pressed.bmp', 'im_cancel_disabled.bmp'),
    **buttons(65, 'Respond', 'im_respond.bmp', 'im_respond_pressed.bmp', 'im_respond_disabled.bmp', 22),
    **buttons(51, 'Add', 'im_add.bmp', 'im_add_pressed.bmp', 'im_add_disabled.bmp'),
    **buttons(64, 'Send', 'im_send.bmp', 'im_send_pressed.bmp', 'im_send_disabled.bmp'),
    **buttons(89, 'Conference', 'im_conference.bmp', 'im_conference_pressed.bmp', 'im_conference_disabled.bmp'),
    # The Send Message window's buttons.
    **buttons(57, 'Send', 'send_message.bmp', 'send_message_pressed.bmp', 'send_message_disabled.bmp', 24),
    **buttons(53, 'Cancel', 'send_cancel.bmp', 'send_cancel_pressed.bmp', 'send_cancel_disabled.bmp', 24),
}

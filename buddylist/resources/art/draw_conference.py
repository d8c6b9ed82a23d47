"""The conference windows' pictures: the conference window's Invite button, the invite-from
dialog's Join, Cancel and Respond buttons (normal, pressed, disabled; the panel's button shape)
and the invite dialog's drag hint (131 x 10, white where the dialog shows through)."""
from artlib import bmp24, caption_width, draw_caption
import draw_panel

# The letters these captions need beyond the panel's.
draw_panel.GLYPHS.update({
    'C': ['01111', '10000', '10000', '10000', '10000', '10000', '01111'],
    'D': ['1110', '1001', '1001', '1001', '1001', '1001', '1110'],
    'J': ['0011', '0001', '0001', '0001', '0001', '1001', '0110'],
    'R': ['1110', '1001', '1001', '1110', '1010', '1001', '1001'],
    'g': ['0000', '0000', '0111', '1001', '0111', '0001', '0110'],
    'i': ['1', '0', '1', '1', '1', '1', '1'],
    'l': ['1', '1', '1', '1', '1', '1', '1'],
    'm': ['00000', '00000', '11010', '10101', '10101', '10101', '10101'],
    'o': ['0000', '0000', '0110', '1001', '1001', '1001', '0110'],
    'p': ['0000', '0000', '1110', '1001', '1110', '1000', '1000'],
    's': ['0000', '0000', '0111', '1000', '0110', '0001', '1110'],
    't': ['010', '010', '111', '010', '010', '010', '001'],
    'v': ['00000', '00000', '10001', '10001', '01010', '01010', '00100'],
})

WHITE = (255, 255, 255)


def drag_hint():
    """An arrow pointing down at the list, then the caption."""
    width, height = 131, 10
    rows = [[WHITE] * width for _ in range(height)]
    ink = (40, 60, 140)
    for y in range(7):
        rows[y + 1][3] = ink
    for i in range(1, 4):
        rows[8 - i][3 - i] = rows[8 - i][3 + i] = ink
    text = 'Drag names here'
    draw_caption(rows, draw_panel.GLYPHS, text, 10 + (width - 10 - caption_width(draw_panel.GLYPHS, text)) // 2, 1,
                 ink)
    return bmp24(rows)


def states(prefix, width, text):
    return {f'{prefix}{suffix}.bmp': (lambda state=state: draw_panel.button(width, text, state))
            for suffix, state in (('', 'normal'), ('_pressed', 'pressed'), ('_disabled', 'disabled'))}


ART = {
    **states('conf_invite', 104, 'Invite'),
    **states('conf_join', 44, 'Join'),
    **states('conf_cancel', 63, 'Cancel'),
    **states('conf_respond', 103, 'Respond'),
    'conf_drag_hint.bmp': drag_hint,
}

"""The board's layout constants of the two views, as the game places pieces by them: quarters Q1
and Q2, the bar B, the borne-off trays, the start trays, the turn lights and the avatars. The
side-1 view's picture is drawn one pixel right and down of its constants (its picture offset)."""

POINT_WIDTH = 28
QUARTER_WIDTH = 6 * POINT_WIDTH
PIECE = 26
BOARD_WIDTH, BOARD_HEIGHT = 500, 320
TOP_BAND = (9, 139)       # top row pieces from y 9 down to the band's end
BOTTOM_BAND = (181, 311)  # bottom row pieces from y 311 up

VIEWS = {
    'side0': dict(q1=41, q2=237, bar=209, own_tray=4, opposing_tray=6, start_trays=470, lights=0, avatar=5,
                  offset=(0, 0)),
    'side1': dict(q1=8, q2=204, bar=176, own_tray=380, opposing_tray=382, start_trays=470, lights=374, avatar=380,
                  offset=(1, 1)),
}

# Fixed places of the toggles and the roll button, and the sizes of the pictures the game shows.
SOUND_TOGGLE = (411, 201)
VISUAL_TOGGLE = (411, 0)
ROLL_BUTTON = (412, 121)
TOGGLE_SIZE = (54, 40)
ROLL_SIZE = (52, 36)
LIGHT_SIZE = (34, 42)
DIE = 22
EDGE_ON = (20, 7)

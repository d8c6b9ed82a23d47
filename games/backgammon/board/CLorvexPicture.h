#pragma once
// A piece, die or light of the board: a board picture that can move to another place, repainting
// where it was and where it goes.

#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardWnd.h"

// A piece's pictures, as its states.
enum LorvexPieceState : int
{
    kPieceHidden = 0,
    kPieceNormal = 1,
    kPieceHighlighted = 2,
    kPieceEdgeOn = 3,
};

class CLorvexPicture : public CBoardButton
{
public:
    CLorvexPicture(int x, int y, int width, int height, CBoardWnd* board)
        : CBoardButton(x, y, x + width, y + height, board)
    {
    }

    void MoveTo(int x, int y)
    {
        if (x == m_rect.left && y == m_rect.top)
            return;
        m_board->InvalidateArea(m_rect);
        m_rect.OffsetRect(x - m_rect.left, y - m_rect.top);
        m_board->InvalidateArea(m_rect);
    }
};

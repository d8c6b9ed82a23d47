#pragma once
// A rectangle on the board that shows one of a list of pictures (pieces, decorations, and the
// faces of the clickable CToggleButton). The pictures belong to the game.

#include "platform/framework/CObject.h"
#include "platform/framework/CRect.h"

#include <vector>

class CBoardPiece;
class CBoardWnd;

class CBoardButton : public win::CObject
{
public:
    CBoardButton(int left, int top, int right, int bottom, CBoardWnd* board);

    void AddImage(CBoardPiece* piece) { m_images.push_back(piece); }
    // Shows the index-th picture (none when the list has no such entry) and has the board
    // redraw the rectangle.
    void SetState(int index);
    int GetState() const { return m_state; }
    CBoardPiece* Current() const { return m_current; }
    const win::CRect& Rect() const { return m_rect; }

protected:
    win::CRect m_rect;
    CBoardPiece* m_current = nullptr;
    CBoardWnd* m_board;
    int m_state = -1;
    std::vector<CBoardPiece*> m_images;
};

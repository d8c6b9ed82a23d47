#include "games/framework/CBoardButton.h"

#include "games/framework/CBoardWnd.h"

CBoardButton::CBoardButton(int left, int top, int right, int bottom, CBoardWnd* board)
    : m_rect(left, top, right, bottom), m_board(board)
{
}

void CBoardButton::SetState(int index)
{
    // A state without a picture shows nothing rather than reading past the list.
    m_current = index >= 0 && size_t(index) < m_images.size() ? m_images[size_t(index)] : nullptr;
    m_state = index;
    if (m_board)
        m_board->RedrawButton(this);
}

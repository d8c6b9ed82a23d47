/*
 * Maps presses, releases and pointer moves to the picture state shown. A two-state button keeps
 * its setting in m_on, which survives being disabled.
 */
#include "games/framework/CToggleButton.h"

CToggleButton::CToggleButton(int commandId, int left, int top, int right, int bottom, CBoardWnd* board,
                             bool twoState)
    : CBoardButton(left, top, right, bottom, board), m_commandId(commandId), m_twoState(twoState)
{
}

void CToggleButton::Press()
{
    if (!IsDisabled() && !m_twoState)
        SetState(kPressed);
}

void CToggleButton::Release()
{
    if (IsDisabled())
        return;
    if (m_twoState) {
        // From off, m_on becomes 2 and state 3 is shown; from on, it becomes 0 and shows 1.
        m_on = m_on == 0 ? 2 : 0;
        SetState(m_on + 1);
    } else {
        SetState(kHovered);
    }
}

void CToggleButton::Hover(bool flag)
{
    if (flag) {
        // Only a resting button lights up, so a pressed one keeps its look.
        if (m_state == Resting())
            SetState(Resting() + 1);
    } else if (!IsDisabled()) {
        SetState(Resting());
    }
}

void CToggleButton::SetDisabled(bool flag)
{
    if (flag)
        SetState(m_twoState ? kTwoStateDisabled : kPlainDisabled);
    else
        SetState(Resting());
}

void CToggleButton::ShowNormalHovered()
{
    SetState(Resting());
    Hover(true);
}

void CToggleButton::Advance()
{
    // Release leaves the hovered picture, which Hover(false) takes away: off goes 0, 3, 2.
    Release();
    Hover(false);
}

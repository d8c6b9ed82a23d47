#pragma once
// A board button with a command id that the board window makes clickable: plain (normal,
// hovered, pressed, disabled) or two-state (off, off hovered, on, on hovered, disabled).

#include "games/framework/CBoardButton.h"

class CToggleButton : public CBoardButton
{
public:
    CToggleButton(int commandId, int left, int top, int right, int bottom, CBoardWnd* board, bool twoState);

    void Press();
    void Release();
    void Hover(bool flag);
    void SetDisabled(bool flag);
    void ShowNormalHovered();
    // Shows an option changed from a menu: Release, then Hover(false).
    void Advance();
    bool IsDisabled() const { return m_state == (m_twoState ? kTwoStateDisabled : kPlainDisabled); }
    int GetCommandId() const { return m_commandId; }
    bool IsTwoState() const { return m_twoState; }

    // Plain states; a two-state button shows its on-state (0 or 2), + 1 under the pointer, 4 disabled.
    static constexpr int kNormal = 0;
    static constexpr int kHovered = 1;
    static constexpr int kPressed = 2;
    static constexpr int kPlainDisabled = 3;
    static constexpr int kTwoStateDisabled = 4;

private:
    int Resting() const { return m_twoState ? m_on : kNormal; }

    int m_commandId;
    bool m_twoState;
    int m_on = 0;
};

#pragma once
// The status picture until the community features build it: no window, only its state, which the
// session and the member objects set and the occupant windows ask (CStatusPicture::IsActive:
// drags and context menus need the own avatar placed).

class StatusPictureStandIn
{
public:
    // CStatusPicture::SetState; 4 is no picture state and changes nothing.
    void SetState(int state);
    int GetState() const { return m_state; }
    // Participating (1) or observing (2).
    bool IsActive() const { return m_state == 1 || m_state == 2; }

private:
    int m_state = 0;
};

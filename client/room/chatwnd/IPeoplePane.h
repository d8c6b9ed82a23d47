#pragma once
// The people page as the people manager's frame holds it: a window under the frame, placed by
// the frame's layout, and the place's events the frame forwards to its list. The community
// library's people page is one; the chat window's site makes it, and a window without one is an
// empty people area.

#include <cstdint>

class ZxElement;
class ZxElementData;

namespace win {
class CWnd;
}

class IPeoplePane
{
public:
    virtual ~IPeoplePane() = default;

    // The page's window under the frame; false when it cannot be made.
    virtual bool CreateUnder(win::CWnd& frame) = 0;
    // Null before CreateUnder succeeded and after the window is gone.
    virtual win::CWnd* PaneWindow() = 0;
    virtual void MoveTo(int x, int y, int width, int height) = 0;

    // ---- the place's events ----
    virtual void AddMember(ZxElement& element) = 0;
    virtual void RemoveMember(ZxElement& element) = 0;
    virtual void UpdateMember(ZxElement& element) = 0;
    virtual void OnGroupCreated(ZxElement& element) = 0;
    // Removes every row; with refill the tree is filled again from the place.
    virtual void Reset(bool refill) = 0;
    virtual bool IsAllowedToChat(uint32_t memberId) = 0;
    virtual void RedrawMyRow() = 0;
    // A right click on a seat of the auditorium's seat map.
    virtual void ShowMenuFor(const ZxElementData& data, bool described, int x, int y) = 0;
    // A described element, with the kind of request it answers.
    virtual void OnElementData(uint32_t kind, const ZxElementData& data) = 0;
    // Paints the list's rows again.
    virtual void Redraw() = 0;
};

#pragma once
// The place's view until the browser view is built: a plain child window that fills the chat
// window's room area. The avatar windows stand in it and the room's balloons are anchored to it;
// with no page inside, the room starts at its top-left corner and is as large as the window.

#include "platform/framework/CWnd.h"

class PlaceViewWindow : public win::CWnd
{
public:
    // A visible child of parent at rect (parent's client coordinates).
    bool Make(win::CWnd& parent, const win::RECT& rect);
    // CPlace::GetViewOrigin and its size, in pixels; a view not made yet is empty.
    void GetOrigin(int& x, int& y) const;
    void GetSize(int& cx, int& cy) const;
};

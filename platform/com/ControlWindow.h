#pragma once
// How a host asks a control object for its window: the control makes a child window of its own
// class inside the host's window. The platform's controls (the web browser) answer it; the
// framework's control site asks for it right after creation by CLSID.

#include "platform/com/Com.h"

namespace win::com {

inline constexpr IID IID_IControlWindow{
    0x5B0C7E21, 0x84A3, 0x4F0D, {0x9E, 0x61, 0x2D, 0x4A, 0x17, 0xC3, 0x0B, 0x5E}};

struct IControlWindow : IUnknown
{
    static constexpr const IID& kIid = IID_IControlWindow;
    // A child of parent at the rectangle (parent's client coordinates) with the control id and
    // the styles given; *window is the new window. E_UNEXPECTED when the control has a window.
    virtual HRESULT CreateControlWindow(HWND parent, const RECT& rect, UINT id, DWORD style, HWND* window) = 0;

protected:
    ~IControlWindow() = default;
};

} // namespace win::com

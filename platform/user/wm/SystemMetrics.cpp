// System metrics and parameters of the classic desktop look, at 96 dots per inch.

#include "platform/user/wm/WmInternal.h"

#include <cstring>

namespace win {

using namespace wm;

namespace {

// Answers metric and parameter queries mostly from constants, with some sizes derived from the
// screen size in the shared window state. The work area and double-click time are the settings
// callers can change; they live in one record for the whole process, read and written under the
// state lock. Until a work area is set, the whole screen stands in for it.
struct Parameters
{
    RECT workArea{};
    bool workAreaSet = false;
    // In milliseconds; SetDoubleClickTime returns to the same value when given zero.
    UINT doubleClickTime = 500;
};

Parameters& Params()
{
    // Created on first use and never deleted, so it stays usable while other static objects are
    // being destroyed at exit.
    static auto* p = new Parameters;
    return *p;
}

LOGFONT MakeFont(LONG height, LONG weight)
{
    LOGFONT lf{};
    // A negative height asks for a character height, without internal leading; a positive one
    // would mean the cell height.
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return lf;
}

} // namespace

int GetSystemMetrics(int index)
{
    // The state is locked only for the metrics made of the screen's size: the others are
    // constants that every window's painting asks for several times.
    const auto screen = [] {
        Lock lock = LockState();
        return GetState().screen;
    };
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
        return screen().cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return screen().cy;
    case SM_CYFULLSCREEN:
        // The screen height less one caption of 18, so a 600-high screen gives 582.
        return screen().cy - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return 15;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMINIMIZED:
    case SM_CXMINSPACING:
        return 160;
    case SM_CYMINIMIZED:
    case SM_CYMINSPACING:
        return 24;
    case SM_CXMAXTRACK:
        return screen().cx + 12;
    case SM_CYMAXTRACK:
        return screen().cy + 12;
    case SM_CXMAXIMIZED:
        // Room for a sizing frame of 4 on both sides: an 800-wide screen gives 808, the same width
        // GetMinMax proposes for a thick-framed window when the work area is the whole screen.
        return screen().cx + 8;
    case SM_CYMAXIMIZED:
        return screen().cy + 8;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_MOUSEPRESENT:
    case SM_NETWORK:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_ARRANGE:
        return 8; // bottom-left, going right
    // An unknown index gives 0 and sets no error, so callers cannot tell it from a metric that is
    // really zero.
    default:
        return 0;
    }
}

// The second and fourth arguments are ignored. Queries write through pv and return FALSE when it
// is null, without setting an error; only an unknown action sets one.
BOOL SystemParametersInfo(UINT action, UINT, LPVOID pv, UINT)
{
    Parameters& p = Params();
    switch (action) {
    case SPI_GETWORKAREA: {
        if (!pv)
            return FALSE;
        // The lock covers both the stored area and the screen size. With no area set on an 800 by
        // 600 screen, the result is 0, 0, 800, 600, and it follows later changes of the screen
        // size.
        Lock lock = LockState();
        *static_cast<RECT*>(pv) = p.workAreaSet ? p.workArea : RECT{0, 0, GetState().screen.cx, GetState().screen.cy};
        return TRUE;
    }
    case SPI_SETWORKAREA: {
        Lock lock = LockState();
        // A null pointer is valid here and drops the custom area, going back to the whole screen.
        // Setting an area only stores it; windows already maximised are not moved.
        if (pv) {
            p.workArea = *static_cast<const RECT*>(pv);
            p.workAreaSet = true;
        } else {
            p.workAreaSet = false;
        }
        return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
        if (pv)
            *static_cast<BOOL*>(pv) = TRUE;
        return pv != nullptr;
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICS*>(pv);
        if (!m)
            return FALSE;
        *m = NONCLIENTMETRICS{};
        // These sizes repeat the constants in GetSystemMetrics, such as 16 for scroll bars and 18
        // for captions and menus, so a change to one needs the same change in the other.
        m->iBorderWidth = 1;
        m->iScrollWidth = m->iScrollHeight = 16;
        m->iCaptionWidth = m->iCaptionHeight = 18;
        m->lfCaptionFont = MakeFont(-11, FW_BOLD);
        m->iSmCaptionWidth = m->iSmCaptionHeight = 15;
        m->lfSmCaptionFont = MakeFont(-11, FW_BOLD);
        m->iMenuWidth = m->iMenuHeight = 18;
        m->lfMenuFont = MakeFont(-11, FW_NORMAL);
        m->lfStatusFont = MakeFont(-11, FW_NORMAL);
        m->lfMessageFont = MakeFont(-11, FW_NORMAL);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (!pv)
            return FALSE;
        *static_cast<LOGFONT*>(pv) = MakeFont(-11, FW_NORMAL);
        return TRUE;
    case SPI_GETKEYBOARDDELAY:
        if (pv)
            *static_cast<int*>(pv) = 1;
        return pv != nullptr;
    case SPI_GETKEYBOARDSPEED:
        if (pv)
            *static_cast<DWORD*>(pv) = 31;
        return pv != nullptr;
    case SPI_GETWHEELSCROLLLINES:
        if (pv)
            *static_cast<UINT*>(pv) = 3;
        return pv != nullptr;
    case SPI_GETSHOWSOUNDS:
        if (pv)
            *static_cast<BOOL*>(pv) = FALSE;
        return pv != nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

UINT GetDoubleClickTime()
{
    Lock lock = LockState();
    return Params().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms)
{
    Lock lock = LockState();
    // Zero means the default, so an interval of 0 is never stored.
    Params().doubleClickTime = ms ? ms : 500;
    return TRUE;
}

BOOL MessageBeep(UINT)
{
    return TRUE; // no sound device is involved; the beep is silent
}

// Nothing is drawn and the second argument is ignored; the result only says whether the window is
// the active one.
BOOL FlashWindow(HWND hwnd, BOOL)
{
    return GetActiveWindow() == hwnd ? TRUE : FALSE;
}

} // namespace win

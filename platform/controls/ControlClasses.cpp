#include "platform/controls/ControlSupport.h"

namespace win {
namespace controls {
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
} // namespace controls

void RegisterControlClasses()
{
    static const bool done = [] {
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS;
        wc.cbWndExtra = controls::kExtraBytes;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpfnWndProc = controls::ButtonProc;
        wc.lpszClassName = WC_BUTTON;
        // Buttons see both clicks of a double click as presses.
        wc.style |= CS_DBLCLKS;
        RegisterClass(&wc);
        wc.style &= ~CS_DBLCLKS;
        wc.lpfnWndProc = controls::StaticProc;
        wc.lpszClassName = WC_STATIC;
        RegisterClass(&wc);
        wc.style |= CS_DBLCLKS;
        wc.lpfnWndProc = controls::EditProc;
        wc.lpszClassName = WC_EDIT;
        wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

} // namespace win

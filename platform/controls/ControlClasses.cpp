/*
 * Ties each control's window procedure to its class name, style, cursor and extra window words.
 * RegisterControlClasses passes every class through Register, which fills in what they have in
 * common, and does so a single time per process.
 */
#include "platform/controls/ControlSupport.h"

namespace win {
namespace controls {
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StatusBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
} // namespace controls

namespace {

void Register(WNDPROC proc, LPCSTR name, UINT style, LPCSTR cursor = IDC_ARROW,
              int extraBytes = controls::kExtraBytes)
{
    WNDCLASS wc;
    // CS_GLOBALCLASS lets windows of any module in the process use the class by name.
    wc.style = CS_GLOBALCLASS | style;
    // The procedures keep their state and font in these bytes. Buttons need two more words, so
    // with an 8-byte LONG_PTR they get 32 bytes instead of 16.
    wc.cbWndExtra = extraBytes;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

void RegisterControlClasses()
{
    // The initialiser of a static local runs once, even when several threads arrive together;
    // later calls find it done.
    static const bool done = [] {
        // Buttons see both clicks of a double click as presses.
        Register(controls::ButtonProc, WC_BUTTON, CS_DBLCLKS, IDC_ARROW, controls::kButtonExtraBytes);
        Register(controls::StaticProc, WC_STATIC, 0);
        Register(controls::EditProc, WC_EDIT, CS_DBLCLKS, IDC_IBEAM);
        Register(controls::ListBoxProc, "ListBox", CS_DBLCLKS);
        Register(controls::ComboBoxProc, "ComboBox", CS_DBLCLKS);
        Register(controls::ComboListProc, "ComboLBox", CS_DBLCLKS | CS_SAVEBITS);
        Register(controls::ScrollBarProc, "ScrollBar", CS_DBLCLKS);
        Register(controls::TabControlProc, "SysTabControl32", CS_DBLCLKS);
        Register(controls::StatusBarProc, "msctls_statusbar32", CS_DBLCLKS);
        return true;
    }();
    (void)done;
}

} // namespace win

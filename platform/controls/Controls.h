#pragma once
// The standard controls: window classes with the platform's names, styles, messages and
// notifications. Each control draws itself with gdi and asks its parent for colours through
// WM_CTLCOLOR*; notifications reach the parent as WM_COMMAND (control id in the low word, code
// in the high word, the control's handle in lParam).

#include "platform/user/wm/WinUserWm.h"

namespace win {

// Registers the control classes ("Button", "Static", "Edit", "ListBox", "ComboBox", "ScrollBar",
// the tab control and the status bar); safe to call more than once. The dialog manager calls it
// before it creates a template's items.
void RegisterControlClasses();

// ---- Notifications that carry more than a code ----------------------------------------------
// WM_NOTIFY: wParam the control's id, lParam an NMHDR (or a larger structure that begins with one).
constexpr UINT WM_NOTIFY = 0x004E;
struct NMHDR
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
using LPNMHDR = NMHDR*;

// ---- Colours asked of the parent --------------------------------------------------------------
// wParam: the control's DC, lParam: the control; the answer is the background brush (0: the
// control's own colours).
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132, WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134,
               WM_CTLCOLORBTN = 0x0135, WM_CTLCOLORDLG = 0x0136, WM_CTLCOLORSCROLLBAR = 0x0137,
               WM_CTLCOLORSTATIC = 0x0138;

// ---- WM_GETDLGCODE answers ------------------------------------------------------------------
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010,
                  DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
                  DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;

// ---- Button ---------------------------------------------------------------------------------
inline LPCSTR const WC_BUTTON = "Button";
constexpr DWORD BS_PUSHBUTTON = 0x0000, BS_DEFPUSHBUTTON = 0x0001, BS_CHECKBOX = 0x0002,
                BS_AUTOCHECKBOX = 0x0003, BS_RADIOBUTTON = 0x0004, BS_3STATE = 0x0005, BS_AUTO3STATE = 0x0006,
                BS_GROUPBOX = 0x0007, BS_USERBUTTON = 0x0008, BS_AUTORADIOBUTTON = 0x0009,
                BS_OWNERDRAW = 0x000B, BS_TYPEMASK = 0x000F, BS_LEFTTEXT = 0x0020;
constexpr UINT BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
               BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5;
constexpr LRESULT BST_UNCHECKED = 0x0000, BST_CHECKED = 0x0001, BST_INDETERMINATE = 0x0002,
                  BST_PUSHED = 0x0004, BST_FOCUS = 0x0008;
constexpr WORD BN_CLICKED = 0;
// Buttons that show a picture instead of their text: BM_SETIMAGE (wParam the kind, lParam the
// handle, answers the one it replaces) and BM_GETIMAGE. The caller keeps owning the picture.
constexpr DWORD BS_ICON = 0x0040, BS_BITMAP = 0x0080;
constexpr UINT BM_GETIMAGE = 0x00F6, BM_SETIMAGE = 0x00F7;
constexpr WPARAM IMAGE_BITMAP = 0, IMAGE_ICON = 1;

// ---- Static ---------------------------------------------------------------------------------
inline LPCSTR const WC_STATIC = "Static";
constexpr DWORD SS_LEFT = 0x0000, SS_CENTER = 0x0001, SS_RIGHT = 0x0002, SS_ICON = 0x0003,
                SS_BLACKRECT = 0x0004, SS_GRAYRECT = 0x0005, SS_WHITERECT = 0x0006, SS_BLACKFRAME = 0x0007,
                SS_GRAYFRAME = 0x0008, SS_WHITEFRAME = 0x0009, SS_SIMPLE = 0x000B, SS_LEFTNOWORDWRAP = 0x000C,
                SS_OWNERDRAW = 0x000D, SS_BITMAP = 0x000E, SS_ETCHEDHORZ = 0x0010, SS_ETCHEDVERT = 0x0011,
                SS_ETCHEDFRAME = 0x0012, SS_TYPEMASK = 0x001F, SS_NOPREFIX = 0x0080, SS_NOTIFY = 0x0100,
                SS_SUNKEN = 0x1000;
constexpr WORD STN_CLICKED = 0;
// Picture statics (SS_ICON, SS_BITMAP) take the size of their picture; the caller keeps owning it.
constexpr UINT STM_SETICON = 0x0170, STM_GETICON = 0x0171, STM_SETIMAGE = 0x0172, STM_GETIMAGE = 0x0173;

// ---- Edit -----------------------------------------------------------------------------------
inline LPCSTR const WC_EDIT = "Edit";
constexpr DWORD ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004,
                ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020, ES_AUTOVSCROLL = 0x0040,
                ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100, ES_READONLY = 0x0800, ES_WANTRETURN = 0x1000,
                ES_NUMBER = 0x2000;
// Positions are byte offsets into the UTF-8 text; the caret never stops inside a character.
constexpr UINT EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_GETMODIFY = 0x00B8, EM_SETMODIFY = 0x00B9,
               EM_REPLACESEL = 0x00C2, EM_LIMITTEXT = 0x00C5, EM_SETLIMITTEXT = EM_LIMITTEXT,
               EM_SETREADONLY = 0x00CF, EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
               EN_MAXTEXT = 0x0501;
// The text limit of a single-line edit until EM_LIMITTEXT changes it.
constexpr UINT kDefaultEditLimit = 30000;
// Undo, the password character and, for multi-line edits (lines broken by "\r\n"), the lines.
constexpr UINT EM_GETRECT = 0x00B2, EM_SETRECT = 0x00B3, EM_SCROLL = 0x00B5, EM_LINESCROLL = 0x00B6,
               EM_SCROLLCARET = 0x00B7, EM_GETLINECOUNT = 0x00BA, EM_LINEINDEX = 0x00BB, EM_LINELENGTH = 0x00C1,
               EM_GETLINE = 0x00C4, EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7, EM_LINEFROMCHAR = 0x00C9,
               EM_SETPASSWORDCHAR = 0x00CC, EM_EMPTYUNDOBUFFER = 0x00CD, EM_GETFIRSTVISIBLELINE = 0x00CE,
               EM_GETPASSWORDCHAR = 0x00D2;
constexpr WORD EN_HSCROLL = 0x0601, EN_VSCROLL = 0x0602;

// ---- Scroll bar -----------------------------------------------------------------------------
// The control's bar answers SetScrollInfo and its kin with SB_CTL, and tells its parent of the
// user's scrolling with WM_HSCROLL / WM_VSCROLL, lParam the control.
inline LPCSTR const WC_SCROLLBAR = "ScrollBar";
constexpr DWORD SBS_HORZ = 0x0000, SBS_VERT = 0x0001, SBS_SIZEBOX = 0x0008, SBS_SIZEGRIP = 0x0010;
constexpr UINT SBM_SETPOS = 0x00E0, SBM_GETPOS = 0x00E1, SBM_SETRANGE = 0x00E2, SBM_GETRANGE = 0x00E3,
               SBM_ENABLE_ARROWS = 0x00E4, SBM_SETRANGEREDRAW = 0x00E6, SBM_SETSCROLLINFO = 0x00E9,
               SBM_GETSCROLLINFO = 0x00EA;

} // namespace win

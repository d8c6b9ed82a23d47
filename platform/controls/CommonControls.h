#pragma once
// The common controls: classes, styles, messages and WM_NOTIFY structures with the platform's
// names and values. Each control's section keeps to its own constants.

#include "platform/controls/Dialogs.h"

namespace win {

// ---- Tab control ------------------------------------------------------------------------------
// A single row of tabs over a framed body. Clicks and Left/Right change the selection, asking the
// parent first (TCN_SELCHANGING, refused by answering TRUE) and telling it after (TCN_SELCHANGE);
// TCM_SETCURSEL changes it without either.
inline LPCSTR const WC_TABCONTROL = "SysTabControl32";

constexpr DWORD TCS_SCROLLOPPOSITE = 0x0001, TCS_BOTTOM = 0x0002, TCS_RIGHT = 0x0002,
                TCS_MULTISELECT = 0x0004, TCS_FLATBUTTONS = 0x0008, TCS_FORCEICONLEFT = 0x0010,
                TCS_FORCELABELLEFT = 0x0020, TCS_HOTTRACK = 0x0040, TCS_VERTICAL = 0x0080, TCS_TABS = 0x0000,
                TCS_BUTTONS = 0x0100, TCS_SINGLELINE = 0x0000, TCS_MULTILINE = 0x0200,
                TCS_RIGHTJUSTIFY = 0x0000, TCS_FIXEDWIDTH = 0x0400, TCS_RAGGEDRIGHT = 0x0800,
                TCS_FOCUSONBUTTONDOWN = 0x1000, TCS_OWNERDRAWFIXED = 0x2000, TCS_TOOLTIPS = 0x4000,
                TCS_FOCUSNEVER = 0x8000;

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4, TCM_GETITEM = TCM_FIRST + 5, TCM_SETITEM = TCM_FIRST + 6,
               TCM_INSERTITEM = TCM_FIRST + 7, TCM_DELETEITEM = TCM_FIRST + 8,
               TCM_DELETEALLITEMS = TCM_FIRST + 9, TCM_GETITEMRECT = TCM_FIRST + 10,
               TCM_GETCURSEL = TCM_FIRST + 11, TCM_SETCURSEL = TCM_FIRST + 12, TCM_HITTEST = TCM_FIRST + 13,
               TCM_ADJUSTRECT = TCM_FIRST + 40, TCM_SETITEMSIZE = TCM_FIRST + 41,
               TCM_GETROWCOUNT = TCM_FIRST + 44, TCM_GETCURFOCUS = TCM_FIRST + 47,
               TCM_SETCURFOCUS = TCM_FIRST + 48;

constexpr UINT TCN_FIRST = UINT(-550);
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0, TCN_SELCHANGE = TCN_FIRST - 1, TCN_SELCHANGING = TCN_FIRST - 2;

constexpr UINT TCIF_TEXT = 0x0001, TCIF_IMAGE = 0x0002, TCIF_RTLREADING = 0x0004, TCIF_PARAM = 0x0008,
               TCIF_STATE = 0x0010;

struct TCITEM
{
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPSTR pszText = nullptr; // TCM_GETITEM copies into it, cut to cchTextMax - 1 bytes
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
using LPTCITEM = TCITEM*;

constexpr UINT TCHT_NOWHERE = 0x0001, TCHT_ONITEMICON = 0x0002, TCHT_ONITEMLABEL = 0x0004,
               TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCHITTESTINFO
{
    POINT pt; // client coordinates of the tab control
    UINT flags = 0;
};

// Owner-drawn tabs (TCS_OWNERDRAWFIXED): WM_DRAWITEM to the parent with this type, itemData the
// tab's lParam and ODS_SELECTED on the selected tab.
constexpr UINT ODT_TAB = 101;

// ---- Property sheet ---------------------------------------------------------------------------
// A dialog with a tab control, one page (a child dialog) at a time and the standard buttons.
// Pages are created when first shown and told of everything through WM_NOTIFY; they answer
// through DWLP_MSGRESULT.

using HPROPSHEETPAGE = struct HPROPSHEETPAGE__*;
struct PROPSHEETPAGE;
using LPFNPSPCALLBACK = UINT (*)(HWND hwnd, UINT message, PROPSHEETPAGE* page);
using PFNPROPSHEETCALLBACK = int (*)(HWND hwnd, UINT message, LPARAM lParam);

// Page flags.
constexpr DWORD PSP_DEFAULT = 0x0000, PSP_DLGINDIRECT = 0x0001, PSP_USEHICON = 0x0002, PSP_USEICONID = 0x0004,
                PSP_USETITLE = 0x0008, PSP_RTLREADING = 0x0010, PSP_HASHELP = 0x0020,
                PSP_USEREFPARENT = 0x0040, PSP_USECALLBACK = 0x0080, PSP_PREMATURE = 0x0400;
// Page callback messages: PSPCB_CREATE before the page's dialog is made (0 refuses it),
// PSPCB_RELEASE when the sheet lets the page go.
constexpr UINT PSPCB_ADDREF = 0, PSPCB_RELEASE = 1, PSPCB_CREATE = 2;

struct PROPSHEETPAGE
{
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = PSP_DEFAULT;
    HINSTANCE hInstance = nullptr;
    LPCSTR pszTemplate = nullptr;              // the page's dialog by name or MAKEINTRESOURCE, or
    const DialogTemplate* pResource = nullptr; // with PSP_DLGINDIRECT, the template itself
    HICON hIcon = nullptr;
    LPCSTR pszTitle = nullptr; // with PSP_USETITLE; otherwise the template's caption names the tab
    DLGPROC pfnDlgProc = nullptr;
    LPARAM lParam = 0;
    LPFNPSPCALLBACK pfnCallback = nullptr;
    UINT* pcRefParent = nullptr;
};
using LPCPROPSHEETPAGE = const PROPSHEETPAGE*;

// Sheet flags.
constexpr DWORD PSH_DEFAULT = 0x0000, PSH_PROPTITLE = 0x0001, PSH_USEHICON = 0x0002, PSH_USEICONID = 0x0004,
                PSH_PROPSHEETPAGE = 0x0008, PSH_WIZARDHASFINISH = 0x0010, PSH_WIZARD = 0x0020,
                PSH_USEPSTARTPAGE = 0x0040, PSH_NOAPPLYNOW = 0x0080, PSH_USECALLBACK = 0x0100,
                PSH_HASHELP = 0x0200, PSH_MODELESS = 0x0400, PSH_RTLREADING = 0x0800;
// Sheet callback messages: PSCB_PRECREATE with the sheet's DialogTemplate* (which may be changed)
// before the window exists, PSCB_INITIALIZED once it and its first page are made.
constexpr UINT PSCB_INITIALIZED = 1, PSCB_PRECREATE = 2;

struct PROPSHEETHEADER
{
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    LPCSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
    LPCSTR pStartPage = nullptr;            // with PSH_USEPSTARTPAGE: the title of the first page
    const PROPSHEETPAGE* ppsp = nullptr;    // with PSH_PROPSHEETPAGE: nPages pages, else
    const HPROPSHEETPAGE* phpage = nullptr; // nPages handles from CreatePropertySheetPage
    PFNPROPSHEETCALLBACK pfnCallback = nullptr;
};
using LPCPROPSHEETHEADER = const PROPSHEETHEADER*;

// Ids of the sheet's buttons (OK and Cancel are IDOK and IDCANCEL, Help IDHELP).
constexpr int IDHELP = 9;
constexpr int ID_APPLY_NOW = 0x3021; // 12321
constexpr int ID_PSRESTARTWINDOWS = 2, ID_PSREBOOTSYSTEM = 3;

// Notifications to the pages (PSHNOTIFY; lParam of PSN_APPLY TRUE for OK, FALSE for Apply).
constexpr UINT PSN_FIRST = UINT(-200);
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0, PSN_KILLACTIVE = PSN_FIRST - 1, PSN_APPLY = PSN_FIRST - 2,
               PSN_RESET = PSN_FIRST - 3, PSN_HELP = PSN_FIRST - 5, PSN_WIZBACK = PSN_FIRST - 6,
               PSN_WIZNEXT = PSN_FIRST - 7, PSN_WIZFINISH = PSN_FIRST - 8, PSN_QUERYCANCEL = PSN_FIRST - 9;
// Answers to PSN_APPLY.
constexpr LONG_PTR PSNRET_NOERROR = 0, PSNRET_INVALID = 1, PSNRET_INVALID_NOCHANGEPAGE = 2,
                   PSNRET_MESSAGEHANDLED = 3;

struct PSHNOTIFY
{
    NMHDR hdr;
    LPARAM lParam = 0;
};
using LPPSHNOTIFY = PSHNOTIFY*;

// Messages to the sheet.
constexpr UINT PSM_SETCURSEL = WM_USER + 101, PSM_REMOVEPAGE = WM_USER + 102, PSM_ADDPAGE = WM_USER + 103,
               PSM_CHANGED = WM_USER + 104, PSM_RESTARTWINDOWS = WM_USER + 105,
               PSM_REBOOTSYSTEM = WM_USER + 106, PSM_CANCELTOCLOSE = WM_USER + 107,
               PSM_QUERYSIBLINGS = WM_USER + 108, PSM_UNCHANGED = WM_USER + 109, PSM_APPLY = WM_USER + 110,
               PSM_SETTITLE = WM_USER + 111, PSM_PRESSBUTTON = WM_USER + 113, PSM_SETCURSELID = WM_USER + 114,
               PSM_GETTABCONTROL = WM_USER + 116, PSM_ISDIALOGMESSAGE = WM_USER + 117,
               PSM_GETCURRENTPAGEHWND = WM_USER + 118, PSM_HWNDTOINDEX = WM_USER + 129,
               PSM_INDEXTOHWND = WM_USER + 130, PSM_IDTOINDEX = WM_USER + 133, PSM_INDEXTOID = WM_USER + 134;
// Buttons for PSM_PRESSBUTTON.
constexpr WPARAM PSBTN_BACK = 0, PSBTN_NEXT = 1, PSBTN_FINISH = 2, PSBTN_OK = 3, PSBTN_APPLYNOW = 4,
                 PSBTN_CANCEL = 5, PSBTN_HELP = 6;

// ---- Status bar -------------------------------------------------------------------------------
// A strip of panes along the bottom of its parent: it takes the parent's full width and a height
// from its font whenever it gets WM_SIZE (the parent forwards its own). WM_SETTEXT sets pane 0, or
// the simple text in simple mode.
inline LPCSTR const STATUSCLASSNAME = "msctls_statusbar32";

constexpr DWORD SBARS_SIZEGRIP = 0x0100;

// SB_SETTEXT: wParam the pane (SB_SIMPLEID for the simple text) or-ed with the SBT_ drawing type,
// lParam the text, or with SBT_OWNERDRAW a value handed back in DRAWITEMSTRUCT::itemData.
// SB_GETTEXT and SB_GETTEXTLENGTH answer the length in the low word and the type in the high one.
// SB_SETPARTS: wParam the count (at most 256), lParam the right edges, -1 for "to the end".
constexpr UINT SB_SETTEXT = WM_USER + 1, SB_GETTEXT = WM_USER + 2, SB_GETTEXTLENGTH = WM_USER + 3,
               SB_SETPARTS = WM_USER + 4, SB_GETPARTS = WM_USER + 6, SB_GETBORDERS = WM_USER + 7,
               SB_SETMINHEIGHT = WM_USER + 8, SB_SIMPLE = WM_USER + 9, SB_GETRECT = WM_USER + 10,
               SB_ISSIMPLE = WM_USER + 14;
constexpr UINT SBT_NOBORDERS = 0x0100, SBT_POPOUT = 0x0200, SBT_RTLREADING = 0x0400, SBT_OWNERDRAW = 0x1000;
constexpr UINT SB_SIMPLEID = 0x00FF;

} // namespace win

#pragma once
// What the parts of the property sheet share: the sheet's state, found from its window, and the
// page operations.

#include "platform/controls/PropertySheet.h"

#include <memory>
#include <string>
#include <vector>

namespace win::sheets {

// Control ids inside the sheet.
constexpr int kTabId = 0x3020;

struct Page
{
    PROPSHEETPAGE psp;     // the sheet's copy; its address is the page's WM_INITDIALOG lParam
    DialogTemplate dialog; // the page's template, loaded when the sheet is made
    std::string title;
    HWND hwnd = nullptr;             // made when first shown
    bool changed = false;            // PSM_CHANGED since the last apply
    HPROPSHEETPAGE handle = nullptr; // the page was given by handle: the sheet frees it
};

struct Sheet
{
    DWORD flags = 0;
    HWND hwnd = nullptr;
    HWND tab = nullptr;
    HWND owner = nullptr;
    std::vector<std::unique_ptr<Page>> pages;
    int current = -1;
    RECT pageArea{0, 0, 0, 0}; // in the sheet's client coordinates
    bool closed = false;       // OK or Cancel finished a modeless sheet
    PFNPROPSHEETCALLBACK callback = nullptr;
    UINT startPage = 0;
    bool* attachedFlag = nullptr; // set once the window holds the state
};

// The sheet behind a window made by PropertySheet, attached to the window from WM_INITDIALOG to
// WM_NCDESTROY; null before and after, and for a window that is gone.
Sheet* SheetOf(HWND hwnd);
void Attach(HWND hwnd, Sheet* sheet);
void Detach(HWND hwnd);

// Builds a page record from the caller's description, its template loaded; null when there is
// no template.
std::unique_ptr<Page> MakePage(const PROPSHEETPAGE& psp);

// Places the tab control, the page area and the buttons for the largest page.
void Layout(Sheet& sheet);

// Sends a page notification and answers the page's DWLP_MSGRESULT.
LRESULT NotifyPage(Sheet& sheet, Page& page, UINT code, LPARAM lParam = 0);

// Asks the current page to let go (PSN_KILLACTIVE); false when it keeps the focus.
bool LeaveCurrent(Sheet& sheet);
// Shows page index (made first if need be, PSN_SETACTIVE), hiding the one shown before; no
// PSN_KILLACTIVE. False when the page cannot be made.
bool Activate(Sheet& sheet, int index);
// A change of page the user or the application asked for: the current page may refuse it.
bool ChangePage(Sheet& sheet, int index);

// OK (closing) and Apply (staying): PSN_KILLACTIVE to the current page, then PSN_APPLY to every
// page made; false when a page refused, the sheet then stays on the page that said so.
bool ApplyPages(Sheet& sheet, bool closing);
// Cancel: false when the current page refuses (PSN_QUERYCANCEL); else PSN_RESET to every page made.
bool ResetPages(Sheet& sheet);
// Enables Apply while some page is changed.
void UpdateApply(Sheet& sheet);

// Ends the sheet with a result: a modal sheet leaves its loop, a modeless one is marked closed.
void Finish(Sheet& sheet, INT_PTR result);

// The sheet's dialog procedure.
INT_PTR SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win::sheets

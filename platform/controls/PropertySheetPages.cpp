// The pages of a property sheet: making them, changing between them, and the OK, Apply and
// Cancel rounds of notifications.

#include "platform/controls/PropertySheetState.h"

namespace win::sheets {
namespace {

// Drives the pages through their life. MakePage prepares a page without a window; Activate makes
// the window the first time it is needed and swaps it with the current one; ChangePage first asks
// the page being left. ApplyPages and ResetPages send the notifications for OK, Apply and Cancel.
// Page code runs inside these notifications and may destroy the sheet, so the functions keep the
// window handle in a local and test it with StillThere before touching the Sheet again.
Page* CurrentPage(Sheet& sheet)
{
    if (sheet.current < 0 || sheet.current >= int(sheet.pages.size()))
        return nullptr;
    return sheet.pages[size_t(sheet.current)].get();
}

bool MakeWindow(Sheet& sheet, Page& page)
{
    // A page's callback can veto its creation by answering 0; the page then stays without a
    // window, and Activate fails.
    if ((page.psp.dwFlags & PSP_USECALLBACK) && page.psp.pfnCallback &&
        !page.psp.pfnCallback(nullptr, PSPCB_CREATE, &page.psp))
        return false;
    // A copy is changed, so the page's template stays as loaded. Frame and popup styles would make
    // a window of its own, and WS_VISIBLE would show the page before Activate does.
    DialogTemplate child = page.dialog;
    child.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                     WS_DISABLED | DS_CENTER | DS_SYSMODAL);
    child.style |= WS_CHILD | DS_CONTROL | WS_CLIPSIBLINGS;
    child.exStyle |= WS_EX_CONTROLPARENT;
    child.x = child.y = 0;
    HWND hwnd = CreateDialogIndirectParam(page.psp.hInstance, child, sheet.hwnd, page.psp.pfnDlgProc,
                                          reinterpret_cast<LPARAM>(&page.psp));
    if (!hwnd)
        return false;
    page.hwnd = hwnd;
    // Above the tab control, which leaves the page's area to it.
    const RECT& a = sheet.pageArea;
    SetWindowPos(hwnd, HWND_TOP, a.left, a.top, a.right - a.left, a.bottom - a.top, SWP_NOACTIVATE);
    return true;
}

// Comparing pointers covers both a destroyed window and a handle that now belongs to another
// sheet.
bool StillThere(HWND hwnd, const Sheet& sheet)
{
    return SheetOf(hwnd) == &sheet;
}

} // namespace

std::unique_ptr<Page> MakePage(const PROPSHEETPAGE& psp)
{
    auto page = std::make_unique<Page>();
    page->psp = psp;
    if (psp.dwFlags & PSP_DLGINDIRECT) {
        if (!psp.pResource)
            return nullptr;
        page->dialog = *psp.pResource;
    } else {
        std::optional<DialogTemplate> loaded = LoadDialogTemplate(psp.hInstance, ResourceId(psp.pszTemplate));
        if (!loaded)
            return nullptr;
        page->dialog = std::move(*loaded);
    }
    page->title = page->dialog.caption;
    if ((psp.dwFlags & PSP_USETITLE) && psp.pszTitle) {
        if (IS_INTRESOURCE(psp.pszTitle)) {
            char text[256];
            if (LoadString(psp.hInstance, UINT(reinterpret_cast<uintptr_t>(psp.pszTitle)), text,
                           int(sizeof text)))
                page->title = text;
        } else {
            page->title = psp.pszTitle;
        }
    }
    return page;
}

// Nothing is sent to a page without a window, and 0, which reads as consent, is answered for it.
LRESULT NotifyPage(Sheet& sheet, Page& page, UINT code, LPARAM lParam)
{
    if (!page.hwnd || !IsWindow(page.hwnd))
        return 0;
    PSHNOTIFY notify;
    notify.hdr.hwndFrom = sheet.hwnd;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lParam = lParam;
    return SendMessage(page.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

bool LeaveCurrent(Sheet& sheet)
{
    Page* page = CurrentPage(sheet);
    return !page || !page->hwnd || !NotifyPage(sheet, *page, PSN_KILLACTIVE);
}

// Does not ask the page being left: the callers do that where it applies. False leaves the current
// page as it was, unless the sheet itself has gone.
bool Activate(Sheet& sheet, int index)
{
    if (index < 0 || index >= int(sheet.pages.size()))
        return false;
    HWND self = sheet.hwnd;
    Page& page = *sheet.pages[size_t(index)];
    if (!page.hwnd && !MakeWindow(sheet, page))
        return false;
    if (!StillThere(self, sheet))
        return false;
    // The answer (-1 or a page to go to instead) is not acted on: the page is shown as asked.
    NotifyPage(sheet, page, PSN_SETACTIVE);
    if (!StillThere(self, sheet))
        return false;
    Page* old = CurrentPage(sheet);
    // The focus must be looked at before the old page is hidden; if it was inside that page, it
    // moves to the new one, and focus elsewhere stays put.
    HWND focus = GetFocus();
    bool focusLeaves = old && old->hwnd && old != &page && focus && IsChild(old->hwnd, focus);
    sheet.current = index;
    SendMessage(sheet.tab, TCM_SETCURSEL, WPARAM(index), 0);
    ShowWindow(page.hwnd, SW_SHOWNA);
    if (old && old->hwnd && old != &page)
        ShowWindow(old->hwnd, SW_HIDE);
    if (focusLeaves) {
        HWND first = GetNextDlgTabItem(page.hwnd, nullptr, FALSE);
        SetFocus(first ? first : sheet.tab);
    }
    return true;
}

bool ChangePage(Sheet& sheet, int index)
{
    if (index < 0 || index >= int(sheet.pages.size()))
        return false;
    if (index == sheet.current)
        return true;
    HWND self = sheet.hwnd;
    if (!LeaveCurrent(sheet))
        return false;
    return StillThere(self, sheet) && Activate(sheet, index);
}

// Stops at the first page that refuses; pages before it have then applied already but keep their
// changed marks, which are cleared only when all agree. closing is true for OK, false for Apply.
bool ApplyPages(Sheet& sheet, bool closing)
{
    HWND self = sheet.hwnd;
    if (!LeaveCurrent(sheet) || !StillThere(self, sheet))
        return false;
    // Only pages that were made hear of it: a page never shown has nothing to apply.
    for (size_t i = 0; i < sheet.pages.size(); ++i) {
        Page& page = *sheet.pages[i];
        if (!page.hwnd)
            continue;
        LRESULT answer = NotifyPage(sheet, page, PSN_APPLY, closing);
        if (!StillThere(self, sheet))
            return false;
        if (answer == PSNRET_INVALID) {
            // Back to the page that found the fault.
            Activate(sheet, int(i));
            return false;
        }
        if (answer == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    for (auto& page : sheet.pages)
        page->changed = false;
    UpdateApply(sheet);
    return true;
}

bool ResetPages(Sheet& sheet)
{
    HWND self = sheet.hwnd;
    // Only the current page can refuse the cancel; PSN_RESET goes to the pages that have a window,
    // its answer unused.
    if (Page* page = CurrentPage(sheet); page && NotifyPage(sheet, *page, PSN_QUERYCANCEL))
        return false;
    for (size_t i = 0; i < sheet.pages.size() && StillThere(self, sheet); ++i)
        if (sheet.pages[i]->hwnd)
            NotifyPage(sheet, *sheet.pages[i], PSN_RESET, FALSE);
    return StillThere(self, sheet);
}

void UpdateApply(Sheet& sheet)
{
    bool changed = false;
    for (auto& page : sheet.pages)
        changed |= page->changed;
    if (HWND apply = GetDlgItem(sheet.hwnd, ID_APPLY_NOW))
        EnableWindow(apply, changed);
}

} // namespace win::sheets

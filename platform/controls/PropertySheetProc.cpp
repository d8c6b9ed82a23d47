// The property sheet's dialog procedure: its set-up, the standard buttons' commands, the tab
// control's notifications, the PSM_ messages and the sheet's keyboard (Ctrl+Tab and
// Ctrl+PageDown/PageUp change pages).

#include "platform/controls/PropertySheetState.h"

#include <algorithm>

namespace win::sheets {
namespace {

// The result of a message handled by the dialog procedure goes back through DWLP_MSGRESULT.
INT_PTR Answer(HWND hwnd, LRESULT value)
{
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, value);
    return TRUE;
}

// A page without a window has a null hwnd, so null is ruled out first; otherwise it would match
// the first page not yet made.
int IndexOfWindow(const Sheet& sheet, HWND page)
{
    for (size_t i = 0; i < sheet.pages.size(); ++i)
        if (page && sheet.pages[i]->hwnd == page)
            return int(i);
    return -1;
}

int IndexOfHandle(const Sheet& sheet, HPROPSHEETPAGE handle)
{
    for (size_t i = 0; i < sheet.pages.size(); ++i)
        if (handle && sheet.pages[i]->handle == handle)
            return int(i);
    return -1;
}

// Only a template given by number has an id: MAKEINTRESOURCE(105) matches 105. Named templates and
// templates in memory are passed over, and -1 makes ChangePage refuse.
int IndexOfId(const Sheet& sheet, LPARAM id)
{
    for (size_t i = 0; i < sheet.pages.size(); ++i) {
        LPCSTR name = sheet.pages[i]->psp.pszTemplate;
        if (!(sheet.pages[i]->psp.dwFlags & PSP_DLGINDIRECT) && name && IS_INTRESOURCE(name) &&
            LPARAM(reinterpret_cast<uintptr_t>(name)) == id)
            return int(i);
    }
    return -1;
}

void Release(Page& page)
{
    if ((page.psp.dwFlags & PSP_USECALLBACK) && page.psp.pfnCallback)
        page.psp.pfnCallback(nullptr, PSPCB_RELEASE, &page.psp);
}

void InsertTab(Sheet& sheet, int index)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = sheet.pages[size_t(index)]->title.data();
    SendMessage(sheet.tab, TCM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(&item));
}

// Order matters: the state is attached before anything sends the sheet a message, the tabs go in
// before Layout measures the tab control, and Layout sets pageArea before Activate makes a page in
// it.
bool Initialise(HWND hwnd, Sheet& sheet)
{
    sheet.hwnd = hwnd;
    Attach(hwnd, &sheet);
    if (sheet.attachedFlag)
        *sheet.attachedFlag = true;
    UseOwnDialogScript(hwnd);
    sheet.tab = GetDlgItem(hwnd, kTabId);
    for (size_t i = 0; i < sheet.pages.size(); ++i)
        InsertTab(sheet, int(i));
    Layout(sheet);
    if (!sheet.pages.empty())
        Activate(sheet, int(sheet.startPage));
    if (sheet.callback && IsWindow(hwnd))
        sheet.callback(hwnd, PSCB_INITIALIZED, 0);
    // False keeps the dialog manager from setting the focus itself; PropertySheet does so for a
    // modal sheet.
    return false;
}

// A refusal leaves the sheet open. False can also mean that the sheet is gone, so nothing here may
// touch it after a failed round.
void Command(Sheet& sheet, int id)
{
    switch (id) {
    case IDOK:
        if (ApplyPages(sheet, true))
            Finish(sheet, IDOK);
        break;
    case IDCANCEL:
        if (ResetPages(sheet))
            Finish(sheet, IDCANCEL);
        break;
    case ID_APPLY_NOW:
        ApplyPages(sheet, false);
        break;
    case IDHELP:
        if (sheet.current >= 0)
            NotifyPage(sheet, *sheet.pages[size_t(sheet.current)], PSN_HELP);
        break;
    default:
        break;
    }
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp step through the pages, asking the
// current one first; everything else is the dialog keyboard of the sheet and its page.
BOOL SheetMessage(Sheet& sheet, MSG* msg)
{
    if (!msg || (msg->hwnd != sheet.hwnd && !IsChild(sheet.hwnd, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && sheet.pages.size() > 1) {
        int step = 0;
        if (msg->wParam == WPARAM(VK_TAB))
            step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        else if (msg->wParam == WPARAM(VK_NEXT))
            step = 1;
        else if (msg->wParam == WPARAM(VK_PRIOR))
            step = -1;
        if (step) {
            int n = int(sheet.pages.size());
            // Adding n keeps the left operand from going below 0: with three pages, stepping back
            // from 0 gives (0 - 1 + 3) % 3 = 2. The key is used up even when the page refuses to
            // be left.
            ChangePage(sheet, (sheet.current + step + n) % n);
            return TRUE;
        }
    }
    return IsDialogMessage(sheet.hwnd, msg);
}

// The page leaves the vector first, so the indices match the tabs again before another page is
// activated. Its Page object is held until the end because its window was given a pointer to psp
// inside it.
void RemovePage(Sheet& sheet, int index)
{
    std::unique_ptr<Page> page = std::move(sheet.pages[size_t(index)]);
    sheet.pages.erase(sheet.pages.begin() + index);
    SendMessage(sheet.tab, TCM_DELETEITEM, WPARAM(index), 0);
    bool wasCurrent = index == sheet.current;
    // With the third page current, removing the first turns current from 2 into 1, still the same
    // page.
    if (index < sheet.current)
        --sheet.current;
    if (wasCurrent) {
        // No current page, so that Activate does not take the neighbour now at this index for the
        // old page. The next page steps in, or the last one: removing index 2 of three activates
        // index 1.
        sheet.current = -1;
        if (!sheet.pages.empty())
            Activate(sheet, std::min(index, int(sheet.pages.size()) - 1));
    }
    if (page->hwnd && IsWindow(page->hwnd))
        DestroyWindow(page->hwnd);
    Release(*page);
    // Not DestroyPropertySheetPage, which would call the release callback a second time. The
    // handle is null for a page given by value, and deleting null does nothing.
    delete reinterpret_cast<PROPSHEETPAGE*>(page->handle);
}

} // namespace

INT_PTR SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return Initialise(hwnd, *reinterpret_cast<Sheet*>(lParam));
    // Messages that arrive before WM_INITDIALOG or after Detach find no state and get the default
    // handling.
    Sheet* sheet = SheetOf(hwnd);
    if (!sheet)
        return FALSE;
    switch (message) {
    // The last message of the window, when its child pages are already destroyed. Detaching first
    // makes SheetOf answer null to release callbacks that look at the sheet.
    case WM_NCDESTROY:
        Detach(hwnd);
        for (auto& page : sheet->pages) {
            Release(*page);
            delete reinterpret_cast<PROPSHEETPAGE*>(page->handle);
        }
        delete sheet;
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        Command(*sheet, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (!hdr || hdr->hwndFrom != sheet->tab)
            return FALSE;
        // TRUE here forbids the change. The leaving page is asked now, so TCN_SELCHANGE goes
        // straight to Activate and does not ask twice.
        if (hdr->code == TCN_SELCHANGING)
            return Answer(hwnd, !LeaveCurrent(*sheet));
        // A page that cannot be made leaves the tab of the page still shown selected.
        if (hdr->code == TCN_SELCHANGE &&
            !Activate(*sheet, int(SendMessage(sheet->tab, TCM_GETCURSEL, 0, 0))) && SheetOf(hwnd) == sheet)
            SendMessage(sheet->tab, TCM_SETCURSEL, WPARAM(sheet->current), 0);
        return Answer(hwnd, 0);
    }
    case PSM_SETCURSEL: {
        // A handle takes precedence over the index; an unknown one gives -1, which ChangePage
        // refuses.
        int index = lParam ? IndexOfHandle(*sheet, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : int(wParam);
        return Answer(hwnd, ChangePage(*sheet, index));
    }
    case PSM_SETCURSELID:
        return Answer(hwnd, ChangePage(*sheet, IndexOfId(*sheet, lParam)));
    case PSM_ADDPAGE: {
        auto* psp = reinterpret_cast<PROPSHEETPAGE*>(lParam);
        std::unique_ptr<Page> page = psp ? MakePage(*psp) : nullptr;
        if (!page)
            return Answer(hwnd, FALSE);
        // The sheet owns the handle only from here; when MakePage fails it stays with the caller.
        page->handle = reinterpret_cast<HPROPSHEETPAGE>(lParam);
        sheet->pages.push_back(std::move(page));
        InsertTab(*sheet, int(sheet->pages.size()) - 1);
        if (sheet->current < 0)
            Activate(*sheet, 0);
        return Answer(hwnd, TRUE);
    }
    case PSM_REMOVEPAGE: {
        int index = lParam ? IndexOfHandle(*sheet, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : int(wParam);
        if (index >= 0 && index < int(sheet->pages.size()))
            RemovePage(*sheet, index);
        return Answer(hwnd, 0);
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED: {
        int index = IndexOfWindow(*sheet, reinterpret_cast<HWND>(wParam));
        if (index >= 0) {
            sheet->pages[size_t(index)]->changed = message == PSM_CHANGED;
            UpdateApply(*sheet);
        }
        return Answer(hwnd, 0);
    }
    case PSM_APPLY:
        return Answer(hwnd, ApplyPages(*sheet, false));
    case PSM_PRESSBUTTON: {
        int id = 0;
        switch (wParam) {
        case PSBTN_OK:
            id = IDOK;
            break;
        case PSBTN_CANCEL:
            id = IDCANCEL;
            break;
        case PSBTN_APPLYNOW:
            id = ID_APPLY_NOW;
            break;
        case PSBTN_HELP:
            id = IDHELP;
            break;
        default:
            break;
        }
        // As a click would: a disabled button does nothing. The command goes through the
        // sheet's window procedure, so that a subclass sees it.
        HWND button = id ? GetDlgItem(hwnd, id) : nullptr;
        if (button && IsWindowEnabled(button))
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return Answer(hwnd, 0);
    }
    case PSM_SETTITLE: {
        auto text = reinterpret_cast<LPCSTR>(lParam);
        std::string title = text && !IS_INTRESOURCE(text) ? text : "";
        if (wParam & PSH_PROPTITLE)
            title = "Properties for " + title;
        SetWindowText(hwnd, title.c_str());
        return Answer(hwnd, 0);
    }
    case PSM_CANCELTOCLOSE:
        // What was done cannot be undone any more: OK closes, Cancel is out of use.
        SetDlgItemText(hwnd, IDOK, "Close");
        EnableWindow(GetDlgItem(hwnd, IDCANCEL), FALSE);
        return Answer(hwnd, 0);
    case PSM_QUERYSIBLINGS:
        // The first answer other than 0 ends the round; pages without a window are not asked.
        for (auto& page : sheet->pages)
            if (page->hwnd)
                if (LRESULT r = SendMessage(page->hwnd, PSM_QUERYSIBLINGS, wParam, lParam))
                    return Answer(hwnd, r);
        return Answer(hwnd, 0);
    case PSM_GETTABCONTROL:
        return Answer(hwnd, reinterpret_cast<LRESULT>(sheet->tab));
    case PSM_GETCURRENTPAGEHWND: {
        // After OK or Cancel the page's window still exists, so closed is what makes the answer
        // null and ends a modeless caller's loop.
        HWND page =
            !sheet->closed && sheet->current >= 0 ? sheet->pages[size_t(sheet->current)]->hwnd : nullptr;
        return Answer(hwnd, reinterpret_cast<LRESULT>(page));
    }
    case PSM_ISDIALOGMESSAGE:
        return Answer(hwnd, SheetMessage(*sheet, reinterpret_cast<MSG*>(lParam)));
    case PSM_HWNDTOINDEX:
        return Answer(hwnd, IndexOfWindow(*sheet, reinterpret_cast<HWND>(wParam)));
    case PSM_INDEXTOHWND: {
        // Unsigned, so a negative index turns into a huge one and fails the range test; a page not
        // yet made answers null.
        size_t index = wParam;
        return Answer(hwnd,
                      index < sheet->pages.size() ? reinterpret_cast<LRESULT>(sheet->pages[index]->hwnd) : 0);
    }
    case PSM_IDTOINDEX:
        return Answer(hwnd, IndexOfId(*sheet, lParam));
    case PSM_INDEXTOID: {
        size_t index = wParam;
        // A template in memory has no number, so it answers 0, as an unknown index does.
        if (index >= sheet->pages.size() || (sheet->pages[index]->psp.dwFlags & PSP_DLGINDIRECT))
            return Answer(hwnd, 0);
        return Answer(hwnd, LRESULT(reinterpret_cast<uintptr_t>(sheet->pages[index]->psp.pszTemplate)));
    }
    default:
        return FALSE;
    }
}

} // namespace win::sheets

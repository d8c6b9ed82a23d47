// Property sheets: making the sheet from its header, the modal loop, the test script and the
// page handles.

#include "platform/controls/PropertySheet.h"

#include "platform/controls/DialogInternals.h"
#include "platform/controls/PropertySheetState.h"

#include <mutex>

namespace win {
namespace sheets {
namespace {

// Builds a property sheet from its header and runs it. PropertySheet gathers the settings and
// pages in a heap-held Sheet, makes a dialog whose WM_INITDIALOG takes that Sheet over, then
// either hands back the window or loops until Ended is true. The window's DWLP_USER word ties the
// two: Attach sets it, SheetOf reads it, and Detach clears it before the Sheet is freed, so a null
// there means the sheet is gone. The test script is shared by all threads and is read and replaced
// under g_lock.
std::mutex g_lock;
PropertySheetScript g_script;

DialogItemTemplate Item(LPCSTR cls, LPCSTR text, DWORD style, int id)
{
    DialogItemTemplate item;
    item.className = cls;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = WORD(id);
    return item;
}

// The sheet's own template: the tab control and the four buttons; Layout sizes them.
DialogTemplate SheetTemplate(const PROPSHEETHEADER& header)
{
    DialogTemplate d;
    // Without WS_VISIBLE the sheet stays hidden while Layout and the first page are set up;
    // PropertySheet shows it afterwards.
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | WS_CLIPCHILDREN;
    d.exStyle = WS_EX_CONTROLPARENT;
    d.cx = 100;
    d.cy = 50;
    if (header.pszCaption && !IS_INTRESOURCE(header.pszCaption))
        d.caption = header.pszCaption;
    d.items = {
        Item(WC_TABCONTROL, "", WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, kTabId),
        Item(WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK),
        Item(WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL),
        Item(WC_BUTTON, "&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, ID_APPLY_NOW),
        Item(WC_BUTTON, "Help", BS_PUSHBUTTON | WS_TABSTOP, IDHELP),
    };
    return d;
}

PropertySheetShown Describe(const Sheet& sheet)
{
    PropertySheetShown shown;
    shown.sheet = sheet.hwnd;
    char text[512];
    GetWindowText(sheet.hwnd, text, int(sizeof text));
    shown.caption = text;
    for (const auto& page : sheet.pages)
        shown.pages.push_back(page->title);
    shown.current = sheet.current;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        HWND button = GetDlgItem(sheet.hwnd, id);
        if (!button)
            continue;
        PropertySheetShown::Button b;
        b.id = id;
        GetWindowText(button, text, int(sizeof text));
        b.text = text;
        // The button's own style bit, since IsWindowVisible would also answer false for a hidden
        // parent.
        b.visible = (GetWindowLongPtr(button, GWL_STYLE) & WS_VISIBLE) != 0;
        b.enabled = IsWindowEnabled(button);
        shown.buttons.push_back(b);
    }
    return shown;
}

void RunScript(HWND hwnd)
{
    PropertySheetScript script;
    {
        // The script is copied and then called with the lock released, because it may itself call
        // SetPropertySheetScript, which takes the same mutex.
        std::lock_guard lock(g_lock);
        script = g_script;
    }
    Sheet* sheet = SheetOf(hwnd);
    if (script && sheet)
        script(Describe(*sheet));
}

bool Ended(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, dialogs::kFlagsWord) & dialogs::kEnded;
}

} // namespace

// The sheet's procedure keeps its state where a dialog procedure keeps its own: DWLP_USER.
Sheet* SheetOf(HWND hwnd)
{
    return IsWindow(hwnd) ? reinterpret_cast<Sheet*>(GetWindowLongPtr(hwnd, DWLP_USER)) : nullptr;
}

void Attach(HWND hwnd, Sheet* sheet)
{
    SetWindowLongPtr(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(sheet));
}

void Detach(HWND hwnd)
{
    SetWindowLongPtr(hwnd, DWLP_USER, 0);
}

// Called after the pages have agreed. The result reaches only a modal sheet's caller; a modeless
// sheet is merely marked closed and its window stays.
void Finish(Sheet& sheet, INT_PTR result)
{
    if (sheet.flags & PSH_MODELESS)
        sheet.closed = true; // the caller's loop sees it and destroys the sheet
    else
        EndDialog(sheet.hwnd, result);
}

} // namespace sheets

const PropertySheetShown::Button* PropertySheetShown::find(int id) const
{
    for (const Button& b : buttons)
        if (b.id == id)
            return &b;
    return nullptr;
}

void SetPropertySheetScript(PropertySheetScript script)
{
    std::lock_guard lock(sheets::g_lock);
    sheets::g_script = std::move(script);
}

HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGE* page)
{
    if (!page)
        return nullptr;
    // A shallow copy: title and template pointers still refer to the caller's data, which must
    // last as long as a sheet uses the page.
    auto* copy = new PROPSHEETPAGE(*page);
    if ((copy->dwFlags & PSP_USECALLBACK) && copy->pfnCallback)
        copy->pfnCallback(nullptr, PSPCB_ADDREF, copy);
    return reinterpret_cast<HPROPSHEETPAGE>(copy);
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page)
{
    if (!page)
        return FALSE;
    auto* psp = reinterpret_cast<PROPSHEETPAGE*>(page);
    if ((psp->dwFlags & PSP_USECALLBACK) && psp->pfnCallback)
        psp->pfnCallback(nullptr, PSPCB_RELEASE, psp);
    delete psp;
    return TRUE;
}

INT_PTR PropertySheet(const PROPSHEETHEADER* header)
{
    using namespace sheets;
    if (!header)
        return -1;
    auto sheet = std::make_unique<Sheet>();
    sheet->flags = header->dwFlags;
    // The owner may be given as a child control; its top-level window is the one to disable and
    // centre over.
    sheet->owner = header->hwndParent ? GetAncestor(header->hwndParent, GA_ROOT) : nullptr;
    sheet->callback = (header->dwFlags & PSH_USECALLBACK) ? header->pfnCallback : nullptr;
    for (UINT i = 0; i < header->nPages; ++i) {
        std::unique_ptr<Page> page;
        if (header->dwFlags & PSH_PROPSHEETPAGE) {
            if (header->ppsp)
                page = MakePage(header->ppsp[i]);
        } else if (header->phpage && header->phpage[i]) {
            // A page given by handle belongs to the sheet from now on.
            auto* psp = reinterpret_cast<PROPSHEETPAGE*>(header->phpage[i]);
            // MakePage copies the structure, yet the handle is kept as well: it identifies the
            // page in messages and is deleted with it.
            page = MakePage(*psp);
            if (page)
                page->handle = header->phpage[i];
            else
                DestroyPropertySheetPage(header->phpage[i]);
        }
        if (page)
            sheet->pages.push_back(std::move(page));
    }
    // A title match overrides nStartPage, the last match winning among equal titles. Whatever is
    // out of range falls back to the first page: with three pages, 5 becomes 0.
    sheet->startPage = header->nStartPage;
    if ((header->dwFlags & PSH_USEPSTARTPAGE) && header->pStartPage)
        for (size_t i = 0; i < sheet->pages.size(); ++i)
            if (sheet->pages[i]->title == header->pStartPage)
                sheet->startPage = UINT(i);
    if (sheet->startPage >= sheet->pages.size())
        sheet->startPage = 0;

    DialogTemplate dialog = SheetTemplate(*header);
    if (sheet->callback)
        sheet->callback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&dialog));
    // Added after the callback, so a caption changed there gets the prefix too.
    if (header->dwFlags & PSH_PROPTITLE)
        dialog.caption = "Properties for " + dialog.caption;
    // From WM_INITDIALOG on, the window owns the state and frees it when it goes.
    Sheet* raw = sheet.release();
    bool attached = false;
    raw->attachedFlag = &attached;
    HWND hwnd = CreateDialogIndirectParam(header->hInstance, dialog, raw->owner, SheetProc,
                                          reinterpret_cast<LPARAM>(raw));
    // Creation can fail before or after Initialise took the state over. In the second case
    // WM_NCDESTROY has already freed it, and deleting it here would free it twice.
    if (!hwnd) {
        if (!attached)
            delete raw;
        return -1;
    }
    raw->attachedFlag = nullptr;

    if (header->dwFlags & PSH_MODELESS) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return reinterpret_cast<INT_PTR>(hwnd);
    }

    HWND top = raw->owner;
    // An owner already disabled, say by an outer modal dialog, must stay so afterwards; hence the
    // note of its earlier state.
    bool ownerWasEnabled = top && IsWindowEnabled(top);
    if (ownerWasEnabled)
        EnableWindow(top, FALSE);
    if (!Ended(hwnd)) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        HWND page = raw->current >= 0 ? raw->pages[size_t(raw->current)]->hwnd : nullptr;
        HWND first = page ? GetNextDlgTabItem(page, nullptr, FALSE) : nullptr;
        SetFocus(first ? first : raw->tab);
    }
    dialogs::ModalLoop(
        hwnd, [hwnd] { return Ended(hwnd); }, [hwnd] { RunScript(hwnd); },
        [hwnd](MSG* msg) {
            return SendMessage(hwnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)) != 0;
        });
    // Read before DestroyWindow, which takes the result with it. A window destroyed from
    // elsewhere, or a loop left without an ending, gives -1. From here on raw may be dangling, so
    // only hwnd and the locals are used.
    INT_PTR result = IsWindow(hwnd) && Ended(hwnd) ? GetWindowLongPtr(hwnd, dialogs::kResultWord) : -1;
    // The owner comes back before the sheet goes, so that it is activated again.
    if (ownerWasEnabled)
        EnableWindow(top, TRUE);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return result;
}

} // namespace win

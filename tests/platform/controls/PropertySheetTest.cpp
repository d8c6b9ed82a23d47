/*
 * Checks property sheets, both modal and modeless, with three small dialog pages. Every page runs
 * the same dialog procedure, which finds its record through the lParam of the page description,
 * logs each notification there and answers as the record says. Modal sheets are driven by a script
 * that runs while the sheet is open, modeless ones by the test itself with its own message loop.
 * The tests then compare the logs, the tab selection and the current page. The header points into
 * the fixture's vectors, so those must keep their storage while a sheet is in use.
 */
#include "platform/controls/PropertySheet.h"

#include "platform/base/MulDiv.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <string>
#include <vector>

namespace win::test {
namespace {

// The id of the one edit control that each page holds.
constexpr int kEdit = 100;

// What one page heard, and how it answers.
struct PageRecord
{
    std::string name;
    std::vector<std::pair<UINT, LPARAM>>* heard = nullptr; // shared by the pages of a test
    // One log for all pages, with entries of the form name:code, which shows the order between
    // pages. Like heard, it belongs to the fixture and is merely pointed to.
    std::vector<std::string>* order = nullptr;
    // PSN_KILLACTIVE is refused while the edit holds something that is not a number.
    bool checksNumber = false;
    // Returned for PSN_APPLY. Any value but PSNRET_NOERROR in these tests makes the page refuse.
    LONG_PTR applyAnswer = PSNRET_NOERROR;
    bool endOnApply = false; // the page commits the sheet itself from its apply handler
    // Counts WM_INITDIALOG, so 0 means that the page's dialog was never made.
    int inits = 0;
    const DialogTemplate* initResource = nullptr; // of the PROPSHEETPAGE WM_INITDIALOG got
};

// The dialog procedure of all three pages. WM_INITDIALOG ties the window to its record, and from
// then on every WM_NOTIFY is logged and answered from that record.
INT_PTR PageProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    auto* page = reinterpret_cast<PageRecord*>(GetWindowLongPtr(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        auto* psp = reinterpret_cast<const PROPSHEETPAGE*>(lParam);
        page = reinterpret_cast<PageRecord*>(psp->lParam);
        // Kept in the window because later messages do not carry the page description.
        SetWindowLongPtr(hwnd, DWLP_USER, psp->lParam);
        ++page->inits;
        page->initResource = psp->pResource;
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find no record yet and get the default handling.
    if (!page || message != WM_NOTIFY)
        return FALSE;
    auto* note = reinterpret_cast<const PSHNOTIFY*>(lParam);
    page->order->push_back(page->name + ":" + std::to_string(int(note->hdr.code)));
    // The lParam is kept because for PSN_APPLY it tells OK, which is TRUE, from Apply, which is
    // FALSE.
    page->heard->push_back({note->hdr.code, note->lParam});
    LONG_PTR answer = 0;
    if (note->hdr.code == PSN_KILLACTIVE && page->checksNumber) {
        BOOL ok = FALSE;
        GetDlgItemInt(hwnd, kEdit, &ok, TRUE);
        // "abc" leaves ok FALSE, so the answer is 1 and the page refuses to be left. " 42"
        // converts, and the answer 0 lets it go.
        answer = !ok;
    }
    if (note->hdr.code == PSN_APPLY) {
        answer = page->applyAnswer;
        if (page->endOnApply)
            EndDialog(note->hdr.hwndFrom, IDOK);
    }
    // A dialog procedure hands its result for a notification over in DWLP_MSGRESULT. The TRUE
    // returned after it just says that the message was handled.
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, answer);
    return TRUE;
}

// The size is in dialog units, and the caption serves as the name of the page on the sheet.
DialogTemplate PageTemplate(const char* caption, SHORT cx, SHORT cy)
{
    DialogTemplate d;
    d.style = WS_CHILD | WS_CAPTION | DS_CONTROL;
    d.cx = cx;
    d.cy = cy;
    d.caption = caption;
    DialogItemTemplate edit;
    edit.className = WC_EDIT;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    edit.id = kEdit;
    edit.x = 5;
    edit.y = 5;
    edit.cx = 60;
    edit.cy = 12;
    d.items.push_back(edit);
    return d;
}

// Builds a log entry just as PageProc does. The notification codes are unsigned, and the cast to
// int prints them as short negative numbers in both places.
std::string Code(const char* page, UINT code)
{
    return std::string(page) + ":" + std::to_string(int(code));
}

class PropertySheetTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The vector is filled in one go before any address is taken. Each page keeps a pointer to
        // its template, so adding one later could leave those pointers dangling.
        templates = {PageTemplate("General", 160, 80), PageTemplate("Chat", 200, 110),
                     PageTemplate("Voice", 120, 60)};
        for (size_t i = 0; i < templates.size(); ++i) {
            records[i].name = templates[i].caption;
            records[i].heard = &heard[i];
            records[i].order = &order;
            PROPSHEETPAGE p;
            p.dwFlags = PSP_DLGINDIRECT;
            p.pResource = &templates[i];
            p.pfnDlgProc = PageProc;
            // This pointer is what lets the shared PageProc know which page it serves.
            p.lParam = reinterpret_cast<LPARAM>(&records[i]);
            pages.push_back(p);
        }
        header.dwFlags = PSH_PROPSHEETPAGE;
        header.hwndParent = parent;
        header.pszCaption = "Preferences";
        header.nPages = UINT(pages.size());
        // Points straight at the vector's storage: tests may change a page in place before opening
        // the sheet, but must not add to the vector.
        header.ppsp = pages.data();
    }

    void TearDown() override
    {
        // The scripts capture locals of a test by reference and must not outlive it.
        SetPropertySheetScript(nullptr);
        ControlsTest::TearDown();
    }

    // Gives null for a page whose dialog has not been made yet.
    static HWND Page(HWND sheet, int index)
    {
        return reinterpret_cast<HWND>(SendMessage(sheet, PSM_INDEXTOHWND, WPARAM(index), 0));
    }
    // Gives null once a modeless sheet is done, which is how its caller learns that it should
    // destroy it.
    static HWND Current(HWND sheet)
    {
        return reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // Read from the tab control and not from the sheet, so that a test can check that the tab and
    // the page shown agree.
    static int Selected(HWND sheet)
    {
        HWND tab = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETTABCONTROL, 0, 0));
        return int(SendMessage(tab, TCM_GETCURSEL, 0, 0));
    }
    // A click on a tab of the sheet's tab control, as the user makes it.
    static void ClickTab(HWND sheet, int index)
    {
        HWND tab = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETTABCONTROL, 0, 0));
        RECT r;
        SendMessage(tab, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        // Aims at the middle of the tab's rectangle, so the click goes through the control's own
        // hit test.
        ClickAt(tab, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The loop of a caller with a modeless sheet.
    static void PumpSheet(HWND sheet)
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            if (!SendMessage(sheet, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&m))) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
    }
    // Holds the modifiers down around the key and releases them in reverse order. It does not
    // pump, so the caller has to run PumpSheet afterwards.
    static void CtrlKey(int vk, bool shift = false)
    {
        wm::InjectKey(VK_CONTROL, true);
        if (shift)
            wm::InjectKey(VK_SHIFT, true);
        Key(vk);
        if (shift)
            wm::InjectKey(VK_SHIFT, false);
        wm::InjectKey(VK_CONTROL, false);
    }
    // Empties both kinds of log together, the common order and the lists of the single pages, so
    // that they keep describing the same stretch of time.
    void ClearHeard()
    {
        order.clear();
        for (auto& h : heard)
            h.clear();
    }

    std::vector<DialogTemplate> templates;
    PageRecord records[3];
    std::vector<std::pair<UINT, LPARAM>> heard[3];
    std::vector<std::string> order;
    std::vector<PROPSHEETPAGE> pages;
    PROPSHEETHEADER header;
};

TEST_F(PropertySheetTest, ShowsTheFirstPageOnlyAndTheButtonsTheFlagsAskFor)
{
    struct Case
    {
        DWORD flags;
        std::vector<int> visible;
    };
    const Case cases[] = {
        {0, {IDOK, IDCANCEL, ID_APPLY_NOW}},
        {PSH_NOAPPLYNOW, {IDOK, IDCANCEL}},
        {PSH_HASHELP, {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}},
    };
    for (const Case& c : cases) {
        // Assigned afresh and not added to, so that a flag from one case does not reach the next.
        header.dwFlags = PSH_PROPSHEETPAGE | c.flags;
        // The records live through all the cases, so the counts have to start from zero for each
        // sheet.
        for (auto& r : records)
            r.inits = 0;
        PropertySheetShown seen;
        RECT area{0, 0, 0, 0};
        HWND firstPage = nullptr;
        BOOL ownerEnabled = TRUE;
        SetPropertySheetScript([&](const PropertySheetShown& shown) {
            seen = shown;
            ownerEnabled = IsWindowEnabled(parent);
            firstPage = Current(shown.sheet);
            GetClientRect(firstPage, &area);
            // Posted, not sent, so that the cancel is handled after the script has returned and
            // the modal loop is running.
            PostMessage(shown.sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        EXPECT_EQ(PropertySheet(&header), IDCANCEL);
        EXPECT_FALSE(ownerEnabled) << "a modal sheet holds its owner";
        EXPECT_TRUE(IsWindowEnabled(parent));
        EXPECT_EQ(seen.caption, "Preferences");
        EXPECT_EQ(seen.pages, (std::vector<std::string>{"General", "Chat", "Voice"}));
        EXPECT_EQ(seen.current, 0);
        std::vector<int> visible;
        for (const auto& b : seen.buttons)
            if (b.visible)
                visible.push_back(b.id);
        EXPECT_EQ(visible, c.visible) << c.flags;
        // The Apply button is expected to exist even with PSH_NOAPPLYNOW, where it is merely
        // hidden.
        ASSERT_NE(seen.find(ID_APPLY_NOW), nullptr);
        EXPECT_FALSE(seen.find(ID_APPLY_NOW)->enabled) << "Apply waits for a change";
        EXPECT_EQ(seen.find(IDOK)->text, "OK");
        // Pages are made when first shown, and their dialog gets the page's description.
        EXPECT_EQ(records[0].inits, 1);
        EXPECT_EQ(records[1].inits, 0);
        EXPECT_EQ(records[2].inits, 0);
        EXPECT_EQ(records[0].initResource, &templates[0]);
        // The page area holds the largest page (Chat, 200 by 110 dialog units).
        LONG base = GetDialogBaseUnits();
        // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of
        // the base height. With a base of 8 by 16, for example, the area must be at least 400 by
        // 220 pixels.
        EXPECT_GE(area.right, MulDiv(200, LOWORD(DWORD(base)), 4));
        EXPECT_GE(area.bottom, MulDiv(110, HIWORD(DWORD(base)), 8));
    }
    // Cancel asked the page shown and reset the only page made.
    ASSERT_GE(order.size(), 3u);
    // The log runs on over all three cases, so its last three entries belong to the last sheet.
    EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
              (std::vector<std::string>{Code("General", PSN_SETACTIVE), Code("General", PSN_QUERYCANCEL),
                                        Code("General", PSN_RESET)}));
}

TEST_F(PropertySheetTest, PageWithBadInputKeepsTheFocusUntilItIsFixed)
{
    // Only "Chat" validates its edit, so leaving "General" is never refused here.
    records[1].checksNumber = true;
    bool openWithBadInput = false;
    SetPropertySheetScript([&](const PropertySheetShown& shown) {
        HWND sheet = shown.sheet;
        ASSERT_TRUE(SendMessage(sheet, PSM_SETCURSEL, 1, 0));
        SetDlgItemText(Page(sheet, 1), kEdit, "abc");
        ClickTab(sheet, 0);
        EXPECT_EQ(Current(sheet), Page(sheet, 1)) << "a click does not take the page away";
        EXPECT_EQ(Selected(sheet), 1);
        EXPECT_FALSE(SendMessage(sheet, PSM_SETCURSEL, 2, 0));
        EXPECT_EQ(Current(sheet), Page(sheet, 1));
        // The refused change must not even create the page that was asked for.
        EXPECT_EQ(Page(sheet, 2), nullptr);
        SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        // Saved now because the sheet is gone when PropertySheet returns.
        openWithBadInput = IsWindowVisible(sheet) && Current(sheet) == Page(sheet, 1);
        SetDlgItemText(Page(sheet, 1), kEdit, " 42");
        ClickTab(sheet, 0);
        EXPECT_EQ(Current(sheet), Page(sheet, 0));
        EXPECT_EQ(Selected(sheet), 0);
        SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    EXPECT_EQ(PropertySheet(&header), IDOK);
    EXPECT_TRUE(openWithBadInput) << "OK does not pass a page that refuses";
    using Heard = std::vector<std::pair<UINT, LPARAM>>;
    // The four PSN_KILLACTIVE are the refused click, the refused PSM_SETCURSEL, the refused OK and
    // the click that succeeds. The last OK comes while "General" is shown, so "Chat" is then sent
    // only PSN_APPLY.
    EXPECT_EQ(heard[1], (Heard{{PSN_SETACTIVE, 0},
                               {PSN_KILLACTIVE, 0},
                               {PSN_KILLACTIVE, 0},
                               {PSN_KILLACTIVE, 0},
                               {PSN_KILLACTIVE, 0},
                               {PSN_APPLY, TRUE}}));
    // "General" has a single PSN_APPLY: the first OK stopped at the refusal of "Chat" and applied
    // nothing.
    EXPECT_EQ(heard[0], (Heard{{PSN_SETACTIVE, 0},
                               {PSN_KILLACTIVE, 0},
                               {PSN_SETACTIVE, 0},
                               {PSN_KILLACTIVE, 0},
                               {PSN_APPLY, TRUE}}));
    EXPECT_TRUE(heard[2].empty());
}

TEST_F(PropertySheetTest, CtrlTabAndCtrlPageKeysChangePagesThroughTheCheck)
{
    records[0].checksNumber = true;
    header.dwFlags |= PSH_MODELESS;
    // A modeless sheet returns its window at once, so this test runs the message loop and destroys
    // the sheet itself.
    auto sheet = reinterpret_cast<HWND>(PropertySheet(&header));
    ASSERT_TRUE(IsWindow(sheet));
    SetFocus(GetDlgItem(Page(sheet, 0), kEdit));
    struct Case
    {
        const char* text; // of the first page's edit
        int vk;
        bool shift;
        int expected;
    };
    // The cases form one walk. "x" keeps page 0, then the page goes to 1, back to 0, to 1, to 0,
    // round to 2, and from the last page round to 0 again.
    const Case cases[] = {
        {"x", VK_TAB, false, 0},  {"7", VK_TAB, false, 1},   {"7", VK_TAB, true, 0},
        {"7", VK_NEXT, false, 1}, {"7", VK_PRIOR, false, 0}, {"7", VK_PRIOR, false, 2}, // round to the last
        {"7", VK_TAB, false, 0},
    };
    for (const Case& c : cases) {
        // The text matters only when page 0 is the one being left, as no other page checks its
        // edit.
        SetDlgItemText(Page(sheet, 0), kEdit, c.text);
        CtrlKey(c.vk, c.shift);
        PumpSheet(sheet);
        EXPECT_EQ(Selected(sheet), c.expected) << c.text << " " << c.vk;
        EXPECT_EQ(Current(sheet), Page(sheet, c.expected));
        EXPECT_TRUE(IsChild(sheet, GetFocus())) << "the keyboard stays in the sheet";
    }
    // After OK the caller's loop learns that the sheet is done, and destroys it.
    SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    PumpSheet(sheet);
    // OK ends the sheet but leaves its window in place until the caller destroys it.
    EXPECT_EQ(Current(sheet), nullptr);
    EXPECT_TRUE(IsWindow(sheet));
    DestroyWindow(sheet);
}

TEST_F(PropertySheetTest, ApplyReachesEachPageMadeOnceAndNoPageNeverShown)
{
    LRESULT applyEnabledAfterChange = FALSE, applyEnabledAfterApply = TRUE;
    std::vector<std::string> onApply, onOk;
    bool openAfterApply = false;
    SetPropertySheetScript([&](const PropertySheetShown& shown) {
        HWND sheet = shown.sheet;
        // Going to page 1 and back makes two of the three pages, and the logs are then cleared so
        // that these changes do not count.
        SendMessage(sheet, PSM_SETCURSEL, 1, 0);
        SendMessage(sheet, PSM_SETCURSEL, 0, 0);
        ClearHeard();
        // A page reports a change through PSM_CHANGED, which is what enables Apply.
        SendMessage(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(Page(sheet, 1)), 0);
        HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
        applyEnabledAfterChange = IsWindowEnabled(apply);
        RECT r;
        GetClientRect(apply, &r);
        ClickAt(apply, POINT{r.right / 2, r.bottom / 2});
        // Copied before the log is cleared for the OK that follows.
        onApply = order;
        applyEnabledAfterApply = IsWindowEnabled(apply);
        openAfterApply = IsWindowVisible(sheet);
        ClearHeard();
        SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        onOk = order;
    });
    EXPECT_EQ(PropertySheet(&header), IDOK);
    EXPECT_TRUE(applyEnabledAfterChange);
    EXPECT_FALSE(applyEnabledAfterApply);
    EXPECT_TRUE(openAfterApply);
    // The page shown is asked first whether it can be left, and then both pages that exist apply
    // in page order. "Voice" was never made and hears nothing.
    const std::vector<std::string> expected{Code("General", PSN_KILLACTIVE), Code("General", PSN_APPLY),
                                            Code("Chat", PSN_APPLY)};
    EXPECT_EQ(onApply, expected);
    EXPECT_EQ(onOk, expected);
    EXPECT_EQ(heard[0].back(), (std::pair<UINT, LPARAM>{PSN_APPLY, TRUE})) << "OK tells the pages it closes";
    EXPECT_EQ(records[2].inits, 0);
}

TEST_F(PropertySheetTest, RefusedApplyKeepsTheSheetOpenOnTheRightPage)
{
    struct Case
    {
        LONG_PTR answer;
        int pageAfter;
    };
    // With PSNRET_INVALID the sheet turns to the page that refused. With
    // PSNRET_INVALID_NOCHANGEPAGE it stays on page 0, where OK was pressed.
    const Case cases[] = {{PSNRET_INVALID, 1}, {PSNRET_INVALID_NOCHANGEPAGE, 0}};
    for (const Case& c : cases) {
        records[1].applyAnswer = c.answer;
        bool open = false;
        int pageAfter = -1;
        SetPropertySheetScript([&](const PropertySheetShown& shown) {
            HWND sheet = shown.sheet;
            SendMessage(sheet, PSM_SETCURSEL, 1, 0);
            SendMessage(sheet, PSM_SETCURSEL, 0, 0);
            SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
            open = IsWindowVisible(sheet);
            pageAfter = int(SendMessage(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(Current(sheet)), 0));
            // The page now accepts, so the second OK can close the sheet and let the modal call
            // return.
            records[1].applyAnswer = PSNRET_NOERROR;
            SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        });
        EXPECT_EQ(PropertySheet(&header), IDOK) << c.answer;
        EXPECT_TRUE(open) << c.answer;
        EXPECT_EQ(pageAfter, c.pageAfter) << c.answer;
    }
}

// The application's subclass of the sheet: it sees the standard buttons' commands first.
WNDPROC g_sheetProc = nullptr;
// Globals, because the sheet callback and the window procedure are plain functions that cannot
// capture a test's locals.
std::vector<int> g_commandsSeen;
// Tested later just for not being null, as proof that the callback ran before the sheet was made.
DialogTemplate* g_precreated = nullptr;
RECT g_okPlace{};

// Converts the control's screen rectangle to the sheet's client coordinates, which MoveWindow
// expects for a child. The 2 makes the rectangle pass as two points.
RECT PlaceInSheet(HWND sheet, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(sheet, id), &r);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Notes the id of each command and passes every message on, so the sheet behaves as it did before.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_commandsSeen.push_back(LOWORD(wParam));
    return CallWindowProc(g_sheetProc, hwnd, message, wParam, lParam);
}

// Works in two stages: the caption is changed in the template while no window exists, and the
// buttons are changed once they have been created.
int SheetCallback(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE) {
        g_precreated = reinterpret_cast<DialogTemplate*>(lParam);
        g_precreated->caption = "My Identity";
    }
    if (message == PSCB_INITIALIZED) {
        // The call returns the former procedure, which SubclassProc needs to pass messages on.
        g_sheetProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
        SetDlgItemText(hwnd, ID_APPLY_NOW, "OK");
        // No page has reported a change, so Apply would otherwise be disabled.
        EnableWindow(GetDlgItem(hwnd, ID_APPLY_NOW), TRUE);
        ShowWindow(GetDlgItem(hwnd, IDOK), SW_HIDE);
        // Cancel takes the hidden OK's place.
        g_okPlace = PlaceInSheet(hwnd, IDOK);
        MoveWindow(GetDlgItem(hwnd, IDCANCEL), g_okPlace.left, g_okPlace.top, g_okPlace.right - g_okPlace.left,
                   g_okPlace.bottom - g_okPlace.top, TRUE);
    }
    return 0;
}

TEST_F(PropertySheetTest, SheetWithOkHiddenAndApplyRelabelledConfirmsThroughApply)
{
    // These globals outlive a test, so what an earlier run left behind has to go first.
    g_commandsSeen.clear();
    g_precreated = nullptr;
    header.dwFlags |= PSH_USECALLBACK;
    header.pfnCallback = SheetCallback;
    // Apply alone does not close a sheet. Here the first page ends it with IDOK while handling
    // PSN_APPLY, so the modal call returns IDOK.
    records[0].endOnApply = true;
    PropertySheetShown seen;
    SetPropertySheetScript([&](const PropertySheetShown& shown) {
        seen = shown;
        // The application's placement survives a change of page.
        SendMessage(shown.sheet, PSM_SETCURSEL, 1, 0);
        RECT cancel = PlaceInSheet(shown.sheet, IDCANCEL);
        EXPECT_EQ(cancel.left, g_okPlace.left);
        EXPECT_EQ(cancel.top, g_okPlace.top);
        HWND apply = GetDlgItem(shown.sheet, ID_APPLY_NOW);
        RECT r;
        GetClientRect(apply, &r);
        ClickAt(apply, POINT{r.right / 2, r.bottom / 2});
    });
    EXPECT_EQ(PropertySheet(&header), IDOK);
    EXPECT_NE(g_precreated, nullptr);
    EXPECT_EQ(seen.caption, "My Identity");
    ASSERT_NE(seen.find(IDOK), nullptr);
    EXPECT_FALSE(seen.find(IDOK)->visible);
    ASSERT_NE(seen.find(ID_APPLY_NOW), nullptr);
    EXPECT_EQ(seen.find(ID_APPLY_NOW)->text, "OK");
    EXPECT_TRUE(seen.find(ID_APPLY_NOW)->visible);
    EXPECT_EQ(g_commandsSeen, std::vector<int>{ID_APPLY_NOW});
    // The button reads OK but is still Apply, so the page gets FALSE, unlike the TRUE of the real
    // OK button.
    EXPECT_EQ(heard[0].back(), (std::pair<UINT, LPARAM>{PSN_APPLY, FALSE}));
}

TEST_F(PropertySheetTest, TitleAndCancelToCloseChangeTheSheet)
{
    header.dwFlags |= PSH_MODELESS;
    auto sheet = reinterpret_cast<HWND>(PropertySheet(&header));
    ASSERT_TRUE(IsWindow(sheet));
    struct Case
    {
        WPARAM style;
        const char* text;
        const char* expected;
    };
    // With PSH_PROPTITLE the sheet puts "Properties for " before the text; without it the text is
    // used as it stands.
    const Case cases[] = {{0, "Options", "Options"}, {PSH_PROPTITLE, "Kesto", "Properties for Kesto"}};
    char text[64];
    for (const Case& c : cases) {
        SendMessage(sheet, PSM_SETTITLE, c.style, reinterpret_cast<LPARAM>(c.text));
        GetWindowText(sheet, text, int(sizeof text));
        EXPECT_STREQ(text, c.expected);
    }
    SendMessage(sheet, PSM_CANCELTOCLOSE, 0, 0);
    // After PSM_CANCELTOCLOSE the OK button keeps its id but reads "Close".
    GetDlgItemText(sheet, IDOK, text, int(sizeof text));
    EXPECT_STREQ(text, "Close");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDCANCEL)));
    // Cancel can no longer be pressed; closing goes through OK.
    SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    // The sheet still has a current page, so the press of Cancel had no effect.
    EXPECT_NE(Current(sheet), nullptr);
    SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_EQ(Current(sheet), nullptr);
    DestroyWindow(sheet);
}

TEST_F(PropertySheetTest, EnterEscapeAndClosingInAPageReachTheSheet)
{
    struct Case
    {
        int vk; // 0: WM_CLOSE posted to the sheet, as a panel inside it does to cancel
        UINT lastHeard;
    };
    // Enter acts as OK, so the page last hears PSN_APPLY. Escape and closing the window both
    // cancel, and it last hears PSN_RESET.
    const Case cases[] = {{VK_RETURN, PSN_APPLY}, {VK_ESCAPE, PSN_RESET}, {0, PSN_RESET}};
    for (const Case& c : cases) {
        ClearHeard();
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
        auto sheet = reinterpret_cast<HWND>(PropertySheet(&header));
        ASSERT_TRUE(IsWindow(sheet));
        // The focus is inside the page and not on the sheet, so the keys have to find their way up
        // from the page's edit.
        SetFocus(GetDlgItem(Page(sheet, 0), kEdit));
        if (c.vk)
            Key(c.vk);
        else
            PostMessage(sheet, WM_CLOSE, 0, 0);
        PumpSheet(sheet);
        EXPECT_EQ(Current(sheet), nullptr) << c.vk;
        ASSERT_FALSE(heard[0].empty());
        EXPECT_EQ(heard[0].back().first, c.lastHeard) << c.vk;
        DestroyWindow(sheet);
    }
}

std::vector<std::pair<UINT, LPARAM>> g_pageCallbacks;

UINT PageCallback(HWND, UINT message, PROPSHEETPAGE* page)
{
    // The page's lParam, the address of its record, identifies the page in the log.
    g_pageCallbacks.push_back({message, page->lParam});
    // A result other than 0 allows the page to be created; RefuseCreation below shows the
    // opposite.
    return 1;
}

TEST_F(PropertySheetTest, PagesGivenByHandleAreAddedRemovedAndReleased)
{
    g_pageCallbacks.clear();
    // This has to come before the handles are made from the pages, so that the references taken
    // are seen by the callback.
    for (auto& p : pages) {
        p.dwFlags |= PSP_USECALLBACK;
        p.pfnCallback = PageCallback;
    }
    std::vector<HPROPSHEETPAGE> handles{CreatePropertySheetPage(&pages[0]),
                                        CreatePropertySheetPage(&pages[1])};
    // Without PSH_PROPSHEETPAGE the header's pages are read as handles from phpage and not as
    // descriptions from ppsp.
    header.dwFlags = PSH_MODELESS;
    header.nPages = UINT(handles.size());
    header.ppsp = nullptr;
    header.phpage = handles.data();
    auto sheet = reinterpret_cast<HWND>(PropertySheet(&header));
    ASSERT_TRUE(IsWindow(sheet));
    HWND tab = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETTABCONTROL, 0, 0));
    auto first = LPARAM(&records[0]), second = LPARAM(&records[1]), third = LPARAM(&records[2]);
    using Calls = std::vector<std::pair<UINT, LPARAM>>;
    // Each handle takes a reference when it is made, but the first page alone is created, since it
    // is the one shown.
    EXPECT_EQ(g_pageCallbacks, (Calls{{PSPCB_ADDREF, first}, {PSPCB_ADDREF, second}, {PSPCB_CREATE, first}}));

    HPROPSHEETPAGE added = CreatePropertySheetPage(&pages[2]);
    EXPECT_TRUE(SendMessage(sheet, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(added)));
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    // Here the page is chosen by its handle in lParam and not by the index in wParam.
    EXPECT_TRUE(SendMessage(sheet, PSM_SETCURSEL, 0, reinterpret_cast<LPARAM>(added)));
    EXPECT_EQ(Current(sheet), Page(sheet, 2));
    // Removing the page shown shows the one that takes its place.
    g_pageCallbacks.clear();
    SendMessage(sheet, PSM_REMOVEPAGE, 2, 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(Selected(sheet), 1);
    EXPECT_EQ(Current(sheet), Page(sheet, 1));
    // Page 1 had never been shown, so it is created now to take the place of the removed one. The
    // removed page is released after that.
    EXPECT_EQ(g_pageCallbacks, (Calls{{PSPCB_CREATE, second}, {PSPCB_RELEASE, third}}));
    g_pageCallbacks.clear();
    DestroyWindow(sheet);
    // Destroying the sheet releases the two pages still in it. Page 2 is not released a second
    // time.
    EXPECT_EQ(g_pageCallbacks, (Calls{{PSPCB_RELEASE, first}, {PSPCB_RELEASE, second}}));
}

// Refuses just the creation of the page and accepts every other call.
UINT RefuseCreation(HWND, UINT message, PROPSHEETPAGE*)
{
    return message == PSPCB_CREATE ? 0 : 1;
}

TEST_F(PropertySheetTest, PageThatCannotBeMadeIsNeverShown)
{
    // Changing the page after SetUp works because the header points at this same vector.
    pages[1].dwFlags |= PSP_USECALLBACK;
    pages[1].pfnCallback = RefuseCreation;
    header.dwFlags |= PSH_MODELESS;
    auto sheet = reinterpret_cast<HWND>(PropertySheet(&header));
    ASSERT_TRUE(IsWindow(sheet));
    ClickTab(sheet, 1);
    // The tab control must go back to page 0 when the page clicked cannot be made, so that tab and
    // page still agree.
    EXPECT_EQ(Selected(sheet), 0);
    EXPECT_EQ(Current(sheet), Page(sheet, 0));
    EXPECT_FALSE(SendMessage(sheet, PSM_SETCURSEL, 1, 0));
    // The failure belongs to page 1 alone; the sheet can still move past it to page 2.
    EXPECT_TRUE(SendMessage(sheet, PSM_SETCURSEL, 2, 0));
    EXPECT_EQ(Selected(sheet), 2);
    EXPECT_EQ(records[1].inits, 0);
    DestroyWindow(sheet);
}

} // namespace
} // namespace win::test

/*
 * Runs a property sheet with two pages, modal and modeless, and checks how page changes, OK and
 * Cancel move data between the controls and the pages' fields. In the modal tests a script
 * callback acts as the user while DoModal runs: it edits controls, changes pages and clicks
 * buttons. Pages and sheet write their callbacks to a shared log, and the order of its entries is
 * the main evidence. Message boxes are answered by a second script that keeps their text.
 */
#include "platform/framework/CPropertySheet.h"

#include "platform/controls/MessageBox.h"
#include "platform/framework/CPropertyPage.h"
#include "platform/framework/DataExchange.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {
// Its own namespace: its helpers have the names other framework tests use for theirs.
namespace propertysheet {

// The dialog ids are the ones the page classes pass to their constructors, and the captions become
// the page titles the sheet shows.
const char* const kScript = R"(
include ")" ZX_FRAMEWORK_SCRIPT R"("
dialog 200 0 0 160 80
    caption "General"
    control 1100 Edit "" 5 5 60 12 WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL
    control 1101 Button "Loud" 5 25 60 10 BS_AUTOCHECKBOX | WS_TABSTOP
end
dialog 201 0 0 160 80
    caption "Advanced"
    control 1200 Edit "" 5 5 100 12 WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL
end
)";

constexpr int kCount = 1100, kLoud = 1101, kServer = 1200;

// Points to a vector local to the running test; the test sets it back to null once the sheet's
// thread is done.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& entry)
{
    if (g_log)
        g_log->push_back(entry);
}

class LoggingPage : public CPropertyPage
{
public:
    LoggingPage(UINT id, std::string name) : CPropertyPage(id), name(std::move(name)) {}
    std::string name;

    BOOL OnSetActive() override
    {
        Log(name + " set active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // The base goes first, since it exchanges and validates the fields; its answer decides
        // which entry is logged and whether the page may be left.
        BOOL ok = CPropertyPage::OnKillActive();
        Log(name + (ok ? " kill active" : " kill active refused"));
        return ok;
    }
    // Logs without calling the base. The fields are filled by then, because the active page is
    // killed before OK reaches the pages.
    void OnOK() override { Log(name + " OK"); }
    void OnCancel() override { Log(name + " cancel"); }
};

class GeneralPage : public LoggingPage
{
public:
    GeneralPage() : LoggingPage(200, "general") {}
    int count = 3;
    int loud = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kCount, count);
        // The range check belongs right after the exchange of the same field. 42 is refused, 5
        // passes.
        DDV_MinMaxInt(pDX, count, 1, 10);
        DDX_Check(pDX, kLoud, loud);
    }
};

class AdvancedPage : public LoggingPage
{
public:
    AdvancedPage() : LoggingPage(201, "advanced") {}
    std::string server = "chat.example";
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kServer, server); }
};

class TestSheet : public CPropertySheet
{
public:
    TestSheet() : CPropertySheet("Preferences") {}
    GeneralPage general;
    AdvancedPage advanced;
    bool boundAtInit = false;

    BOOL OnInitDialog() override
    {
        // FromHandlePermanent makes no temporary object, so equality proves that this sheet was
        // attached to its window before OnInitDialog.
        boundAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        // The standard buttons are the sheet's to change.
        if (CWnd* help = GetDlgItem(IDHELP))
            help->ShowWindow(SW_HIDE);
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->SetWindowText("Save");
        return CPropertySheet::OnInitDialog();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base acts, so the entry precedes the callbacks that the command
        // causes.
        Log("sheet command " + std::to_string(LOWORD(wParam)));
        return CPropertySheet::OnCommand(wParam, lParam);
    }
};

class CPropertySheetTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_resources = std::make_unique<ResourceScope>(CompileModule(kScript));
        // Answers OK at once, so a validation message cannot hold up the test, and keeps the text
        // for comparison.
        SetMessageBoxScript([this](const MessageBoxShown& shown) {
            boxes.push_back(shown.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Both scripts are cleared before the fixture goes, as the message box script captures it.
        SetPropertySheetScript(nullptr);
        SetMessageBoxScript(nullptr);
        m_resources.reset();
        FrameworkTest::TearDown();
    }

    std::vector<std::string> boxes;

private:
    std::unique_ptr<ResourceScope> m_resources;
};

// Imitates the notification of a pressed button: id and BN_CLICKED in wParam, the button's handle
// in lParam.
void Click(HWND sheet, int id)
{
    SendMessage(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(sheet, id)));
}

TEST_F(CPropertySheetTest, PagesExchangeTheirFieldsAndOkAppliesThem)
{
    std::vector<std::string> log;
    g_log = &log;
    RunOnThread([&] {
        TestSheet sheet;
        sheet.AddPage(&sheet.general);
        sheet.AddPage(&sheet.advanced);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.GetPage(1), &sheet.advanced);
        // Set before DoModal, which does not return until the script has closed the sheet.
        SetPropertySheetScript([&](const PropertySheetShown& shown) {
            EXPECT_EQ(shown.caption, "Preferences");
            EXPECT_EQ(shown.pages, (std::vector<std::string>{"General", "Advanced"}));
            const PropertySheetShown::Button* ok = shown.find(IDOK);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text, "Save");
            const PropertySheetShown::Button* help = shown.find(IDHELP);
            EXPECT_TRUE(!help || !help->visible);

            EXPECT_EQ(sheet.GetActivePage(), &sheet.general);
            EXPECT_EQ(sheet.general.GetDlgItemText(kCount), "3");
            sheet.general.SetDlgItemText(kCount, "42");
            // 42 is outside 1 to 10, so the page refuses to be left, a message box is recorded and
            // page 0 stays active.
            EXPECT_FALSE(sheet.SetActivePage(1));
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            sheet.general.SetDlgItemText(kCount, "5");
            sheet.general.CheckDlgButton(kLoud, BST_CHECKED);
            EXPECT_TRUE(sheet.SetActivePage(&sheet.advanced));
            EXPECT_EQ(sheet.GetActivePage(), &sheet.advanced);

            HWND apply = GetDlgItem(shown.sheet, ID_APPLY_NOW);
            // Leaving the first page with changed values does not enable Apply; SetModified does.
            EXPECT_FALSE(IsWindowEnabled(apply));
            sheet.advanced.SetDlgItemText(kServer, "irc.example");
            sheet.advanced.SetModified();
            EXPECT_TRUE(IsWindowEnabled(apply));
            // Separates what the page changes logged from what the OK click causes.
            Log("click OK");
            Click(shown.sheet, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(sheet.boundAtInit);
        // The windows are gone while the page objects live on, so the results can be read from
        // their fields.
        EXPECT_EQ(sheet.m_hWnd, nullptr);
        EXPECT_EQ(sheet.general.m_hWnd, nullptr);
        EXPECT_EQ(sheet.general.count, 5);
        EXPECT_EQ(sheet.general.loud, 1);
        EXPECT_EQ(sheet.advanced.server, "irc.example");
    });
    g_log = nullptr;
    EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer between 1 and 10."});
    // On OK the active page alone is killed, as the first one already was when it was left; then
    // both pages get OK in page order.
    EXPECT_EQ(log, (std::vector<std::string>{"general set active", "general kill active refused",
                                             "general kill active", "advanced set active", "click OK",
                                             "sheet command 1", "advanced kill active", "general OK",
                                             "advanced OK"}));
}

TEST_F(CPropertySheetTest, CancelResetsTheMadePagesAndKeepsTheFields)
{
    std::vector<std::string> log;
    g_log = &log;
    RunOnThread([&] {
        TestSheet sheet;
        sheet.AddPage(&sheet.general);
        sheet.AddPage(&sheet.advanced);
        // Called before there is a window, this chooses the page to start with. The first page is
        // never shown, and the expected log has no entry for it.
        sheet.SetActivePage(1);
        SetPropertySheetScript([&](const PropertySheetShown& shown) {
            EXPECT_EQ(shown.current, 1);
            sheet.advanced.SetDlgItemText(kServer, "lost");
            Click(shown.sheet, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        // Cancel does not kill the active page, so "lost" stays in the control and is not copied
        // into the field.
        EXPECT_EQ(sheet.advanced.server, "chat.example");
    });
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"advanced set active", "sheet command 2", "advanced cancel"}));
}

TEST_F(CPropertySheetTest, ModelessSheetGoesAfterOk)
{
    RunOnThread([&] {
        TestSheet sheet;
        sheet.AddPage(&sheet.general);
        ASSERT_TRUE(sheet.Create());
        HWND h = sheet.m_hWnd;
        EXPECT_TRUE(IsWindowVisible(h));
        EXPECT_TRUE(sheet.boundAtInit);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.general);
        sheet.general.SetDlgItemText(kCount, "7");
        EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
        PumpPending();
        MSG m{};
        // A modeless sheet goes away when its message loop next passes through
        // PreTranslateMessage. The empty message provides that pass.
        m.hwnd = h;
        m.message = WM_NULL;
        sheet.PreTranslateMessage(&m);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(sheet.general.count, 7);
    });
}

} // namespace propertysheet
} // namespace
} // namespace win::fwtest

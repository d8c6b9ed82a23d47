// The tips of the day over settings held in memory, where a new start is a new manager over the
// same settings (the show-tips flag read from the states text as the client core reads it), and
// the tip dialog on the headless window manager with the resource library's texts and pictures.

#include "client/community/tips/CTipDlg.h"
#include "client/community/tips/CTipManager.h"
#include "client/community/tips/ITipSettings.h"
#include "client/community/tips/TipTable.h"
#include "client/core/settings/StartupTipFlag.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/present/ReferencePicture.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class MemoryTipSettings : public ITipSettings
{
public:
    std::string TipStatesText() const override { return text; }
    void SetTipStatesText(const std::string& t) override { text = t; }
    bool ShowTipsFlag() const override { return show; }
    void SetShowTipsFlag(bool s) override { show = s; }

    std::string text;
    bool show = false;
};

constexpr int kNone = -1;

class CTipManagerTest : public community_test::ScreenTest
{
protected:
    void TearDown() override
    {
        manager.reset();
        ScreenTest::TearDown();
    }

    // A start of the program: the core reads the flag from the text, a new manager, and the
    // start-up tip when the flag says so.
    void Start()
    {
        manager.reset();
        settings.show = StartupTipFlag(settings.text) != 0;
        manager = std::make_unique<CTipManager>(settings, app);
        if (settings.show)
            manager->ShowTip(kGeneralTips, false);
    }

    CTipDlg* OpenDialog() const
    {
        CTipDlg* dialog = manager->Dialog();
        return dialog && dialog->m_hWnd && win::IsWindow(dialog->m_hWnd) ? dialog : nullptr;
    }

    // The tip on screen: its index in the table, kNone without an open dialog.
    int TipShown() const
    {
        const CTipDlg* dialog = OpenDialog();
        if (!dialog || !win::IsWindowVisible(dialog->m_hWnd))
            return kNone;
        for (int i = 0; i < kTipCount; ++i)
            if (unsigned(dialog->TipArea().textId) == kTipTable[i].textId)
                return i;
        return kNone;
    }

    // The member sets the check box and presses a button of the dialog.
    void Press(int button, bool checked)
    {
        CTipDlg* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->CheckDlgButton(CTipDlg::kCheckBox, checked ? 1 : 0);
        win::SendMessage(dialog->m_hWnd, win::WM_COMMAND, win::MAKEWPARAM(button, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog->m_hWnd, button)));
    }

    MemoryTipSettings settings;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    std::unique_ptr<CTipManager> manager;
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/Tips.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/Buttons.zxr\"\n")};
};

enum class Op
{
    Start,
    Show,
    Next,
    Close
};

struct Step
{
    Op op;
    int topic;                  // Show: the topic
    bool flag;                  // Show: forced; Next and Close: the check box
    int tip;                    // the tip on screen after the step, kNone for no dialog
    const char* text = nullptr; // the states text after the step, when given
    int show = -1;              // the show-tips flag after the step, when given
};

struct Scenario
{
    const char* what;
    const char* text;
    std::vector<Step> steps;
};

TEST_F(CTipManagerTest, TopicsAcrossStarts)
{
    const Scenario scenarios[] = {
        {"first start, then general tips asked for and kept",
         "",
         {{Op::Start, 0, false, kNone, ""},
          {Op::Show, 1, true, 0, "1,N0;", 0},
          {Op::Close, 0, true, kNone, "1,Y0;"},
          {Op::Start, 0, false, 1, "1,Y1;", 1}}},
        {"auditorium tips only when asked, Next Tip going round",
         "",
         {{Op::Show, 3, false, kNone, ""},
          {Op::Show, 3, true, 18, "3,N18;"},
          {Op::Next, 0, false, 19, "3,N19;"},
          {Op::Next, 0, false, 18, "3,N18;"}}},
        {"tour tips unasked, one after the other",
         "",
         {{Op::Show, 2, false, 16, "2,Y16;", 1}, {Op::Show, 2, false, 17, "2,Y17;", 1}}},
        {"general tips turned off show only when asked",
         "1,N3;",
         {{Op::Start, 0, false, kNone}, {Op::Show, 1, false, kNone}, {Op::Show, 1, true, 4, "1,N4;"}}},
        {"a bad first item loads nothing",
         "7,Y1;2,Y16;",
         {{Op::Start, 0, false, kNone}, {Op::Show, 2, false, 16, "2,Y16;"}}},
        {"a topic without tips writes no item",
         "",
         {{Op::Show, 0, true, kNone, ""},
          {Op::Show, 4, true, kNone, ""},
          {Op::Show, 2, false, 16, "2,Y16;"}}},
        {"the table wraps round",
         "1,Y15;5,Y21;",
         {{Op::Start, 0, false, 0, "1,Y0;5,Y21;"}, {Op::Show, 5, false, 20, "1,Y0;5,Y20;"}}},
        {"the show-tips flag follows the topic shown",
         "3,Y18;",
         {{Op::Show, 3, false, 19, nullptr, 1},
          {Op::Show, 1, true, 0, "3,Y19;1,N0;", 0},
          {Op::Show, 2, false, 16, nullptr, 1}}},
        {"Next Tip and Close keep the check box",
         "",
         {{Op::Show, 3, true, 18, "3,N18;"},
          {Op::Next, 0, true, 19, "3,Y19;", 1},
          {Op::Close, 0, false, kNone, "3,N19;"},
          {Op::Show, 3, false, kNone}}},
        {"a state kept twice counts once",
         "2,N16;2,Y16;",
         {{Op::Show, 2, false, kNone}, {Op::Show, 2, true, 17, "2,N17;"}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        settings.text = s.text;
        settings.show = false;
        manager = std::make_unique<CTipManager>(settings, app);
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            switch (step.op) {
            case Op::Start:
                Start();
                break;
            case Op::Show:
                manager->ShowTip(step.topic, step.flag);
                break;
            case Op::Next:
                Press(CTipDlg::kNextTip, step.flag);
                break;
            case Op::Close:
                Press(win::IDOK, step.flag);
                break;
            }
            EXPECT_EQ(TipShown(), step.tip);
            if (step.text) {
                EXPECT_EQ(settings.text, step.text);
            }
            if (step.show >= 0) {
                EXPECT_EQ(settings.show, step.show == 1);
            }
        }
        manager.reset();
    }
}

TEST_F(CTipManagerTest, TheDialogTakesTheTopicsTexts)
{
    struct Case
    {
        int topic;
        const char* caption;
        const char* checkBox;
        bool checked;
    };
    const Case cases[] = {
        {1, "Tip of the Day", "Show tips on startup", false},
        {2, "Tour Tip", "Show tips when entering a tour", true},
        {3, "Auditorium Tip", "Show tips when entering an auditorium", false},
        {5, "Observing Tip", "Show tips when observing", true},
    };
    manager = std::make_unique<CTipManager>(settings, app);
    for (const Case& c : cases) {
        manager->ShowTip(c.topic, true);
        const CTipDlg* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr) << c.topic;
        EXPECT_EQ(dialog->GetWindowText(), c.caption);
        EXPECT_EQ(win::CWnd::FromHandle(win::GetDlgItem(dialog->m_hWnd, CTipDlg::kCheckBox))->GetWindowText(),
                  c.checkBox);
        EXPECT_EQ(dialog->IsDlgButtonChecked(CTipDlg::kCheckBox) != 0, c.checked) << c.topic;
    }
    // One dialog at a time: each call replaces the last one's.
    EXPECT_EQ(TopLevelWindows(), std::vector<win::HWND>{OpenDialog()->m_hWnd});
}

// The tip with the news tab's picture, centred on the screen: its text ends above the picture,
// which stands 5 pixels above the panel's bottom at its left.
TEST_F(CTipManagerTest, TheTipWithAPictureAsTheScreenShowsIt)
{
    settings.text = "1,Y4;";
    Start();
    ASSERT_EQ(TipShown(), 5);
    const CTipDlg* dialog = OpenDialog();
    win::test::Pump();
    const win::HWND area = dialog->TipArea().m_hWnd;
    win::RECT client{};
    win::GetClientRect(area, &client);
    constexpr int kPictureWidth = 193, kPictureHeight = 27, kInset = 5;
    const int pictureTop = client.bottom - kInset - kPictureHeight;

    // Inside the black frame: the text's black, and the picture's navy labels.
    auto bounds = [&](win::COLORREF colour) {
        win::RECT r{client.right, client.bottom, 0, 0};
        for (int y = 1; y < client.bottom - 1; ++y)
            for (int x = 1; x < client.right - 1; ++x)
                if ((win::test::Pixel(area, x, y) & 0xFFFFFF) == colour) {
                    r.left = std::min<int>(r.left, x);
                    r.top = std::min<int>(r.top, y);
                    r.right = std::max<int>(r.right, x + 1);
                    r.bottom = std::max<int>(r.bottom, y + 1);
                }
        return r;
    };
    const win::RECT text = bounds(win::RGB(0, 0, 0));
    ASSERT_LT(text.top, text.bottom) << "the text is drawn";
    EXPECT_GT(text.bottom - text.top, 40) << "several lines";
    EXPECT_LE(text.bottom, pictureTop);
    const win::RECT labels = bounds(win::RGB(0, 0, 128));
    EXPECT_GE(labels.left, kInset);
    EXPECT_LE(labels.right, kInset + kPictureWidth);
    EXPECT_GE(labels.top, pictureTop);
    EXPECT_LE(labels.bottom, client.bottom - kInset);

    win::RECT window{};
    win::GetWindowRect(dialog->m_hWnd, &window);
    const std::string shot = (std::filesystem::temp_directory_path() / "zx-tip-of-the-day.png").string();
    ASSERT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
    const std::string reference = std::string(ZX_TEST_DATA_DIR) + "/reference/tip-of-the-day.png";
    if (!win::test::UpdateReference(shot, reference, true)) {
        EXPECT_TRUE(win::test::SamePicture(reference, shot));
    }
}

} // namespace

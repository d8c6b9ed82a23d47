// The audio/video program's name dialog on the headless window manager with its template from
// the resource script: it opens with the kept name, OK keeps what was typed, and the name stays
// within 200 bytes without a character cut in two.

#include "client/community/dialogs/CStartAvAppDlg.h"
#include "client/core/settings/CAppSettings.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using win::DialogShown;

constexpr int kEdit = CStartAvAppDlg::kNameEdit;

// 199 one-byte characters and a two-byte one: the 200-byte cut falls inside the last.
const std::string kLongUtf8 = std::string(199, 'a') + "\xc3\xa9" + "tail";

class StartAvAppDlgTest : public community_test::ScreenTest
{
protected:
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        ScreenTest::TearDown();
    }

    // Runs the dialog with the action on it; DoModal's result.
    win::INT_PTR Run(CStartAvAppDlg& dialog, const std::function<void(const DialogShown&)>& act)
    {
        win::SetDialogScript([&](const DialogShown& shown) {
            act(shown);
            if (win::IsWindow(shown.dialog) && win::IsWindowVisible(shown.dialog))
                shown.end(-3); // the action left it open
        });
        const win::INT_PTR result = dialog.DoModal();
        win::SetDialogScript(nullptr);
        return result;
    }

    CAppSettings settings;
    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/AvBridge.zxr\"\n")};
};

TEST_F(StartAvAppDlgTest, OpensWithTheKeptNameAndOkKeepsTheTypedOne)
{
    struct Case
    {
        const char* what;
        std::string kept;
        std::string shown; // the edit's text when the dialog is up
        const char* typed; // set into the edit, when given
        int button;
        win::INT_PTR result;
        std::string keptAfter;
    };
    const Case cases[] = {
        {"OK with the kept name", "AvPhone", "AvPhone", nullptr, win::IDOK, win::IDOK, "AvPhone"},
        {"OK with a typed name", "AvPhone", "AvPhone", "Video Talk", win::IDOK, win::IDOK, "Video Talk"},
        {"Cancel keeps the old name", "AvPhone", "AvPhone", "Video Talk", win::IDCANCEL, win::IDCANCEL,
         "AvPhone"},
        {"a kept name over the limit opens cut", kLongUtf8, std::string(199, 'a'), nullptr, win::IDOK,
         win::IDOK, std::string(199, 'a')},
        {"a text put in over the limit is kept cut", "", "", kLongUtf8.c_str(), win::IDOK, win::IDOK,
         std::string(199, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.RadioApp = c.kept;
        CStartAvAppDlg dialog(settings);
        const win::INT_PTR result = Run(dialog, [&](const DialogShown& shown) {
            EXPECT_EQ(shown.caption, "Start Audio/Video Application");
            ASSERT_NE(shown.find(kEdit), nullptr);
            EXPECT_EQ(shown.find(kEdit)->text, c.shown);
            if (c.typed)
                shown.setText(kEdit, c.typed);
            shown.click(c.button);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(settings.RadioApp, c.keptAfter);
        if (result == win::IDOK) {
            EXPECT_EQ(dialog.Name(), c.keptAfter);
        }
    }
}

TEST_F(StartAvAppDlgTest, TypingStopsAtTwoHundredBytesOnACharacterBoundary)
{
    settings.RadioApp = std::string(150, 'b');
    CStartAvAppDlg dialog(settings);
    Run(dialog, [&](const DialogShown& shown) {
        const win::HWND edit = shown.find(kEdit)->hwnd;
        win::SendMessage(edit, win::EM_SETSEL, 150, 150);
        // 49 more one-byte characters leave one byte: too little for the two-byte one after them.
        const std::string typed = std::string(49, 'c') + "\xc3\xa9" + "d";
        win::SendMessage(edit, win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(typed.c_str()));
        shown.click(win::IDOK);
    });
    EXPECT_EQ(settings.RadioApp, std::string(150, 'b') + std::string(49, 'c'));
}

} // namespace

#pragma once
// What the tests of the community dialogs share: the headless window manager on an 800 x 600
// screen, the top-level windows standing on it, and modal dialogs run under a script.

#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CDialog.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace community_test {

class ScreenTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::wm::SetScreenSize(800, 600);
    }

    static std::vector<win::HWND> TopLevelWindows()
    {
        std::vector<win::HWND> tops;
        win::EnumWindows(
            [](win::HWND h, win::LPARAM p) {
                reinterpret_cast<std::vector<win::HWND>*>(p)->push_back(h);
                return win::BOOL(TRUE);
            },
            reinterpret_cast<win::LPARAM>(&tops));
        return tops;
    }
};

// The small dialogs over their resources and the framework's messages, as the program has them;
// message boxes are answered OK and their texts kept.
class SmallDialogTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
    }
    void TearDown() override
    {
        win::SetMessageBoxScript(nullptr);
        ScreenTest::TearDown();
    }

    std::vector<std::string> boxes;
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/SmallDialogs.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/CoreSession.zxr\"\ninclude \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n")};
};

// What DoModal answers when the script left the dialog open.
constexpr win::INT_PTR kLeftOpen = -3;

// Runs the dialog modally with the script acting on it once it is up, as a member would; a
// dialog the script leaves open is ended with kLeftOpen. Answers DoModal's result.
inline win::INT_PTR RunScripted(win::CDialog& dialog, const std::function<void(const win::DialogShown&)>& act)
{
    win::SetDialogScript([&](const win::DialogShown& shown) {
        act(shown);
        win::test::Pump();
        if (win::IsWindow(shown.dialog) && win::IsWindowVisible(shown.dialog))
            shown.end(kLeftOpen);
    });
    const win::INT_PTR result = dialog.DoModal();
    win::SetDialogScript(nullptr);
    return result;
}

// The text of a dialog's control as it stands.
inline std::string ItemText(win::HWND dialog, int id)
{
    const win::HWND item = win::GetDlgItem(dialog, id);
    std::string text(size_t(win::GetWindowTextLength(item)) + 1, '\0');
    text.resize(size_t(win::GetWindowText(item, text.data(), int(text.size()))));
    return text;
}

inline bool ItemVisible(win::HWND dialog, int id)
{
    return win::IsWindowVisible(win::GetDlgItem(dialog, id)) != 0;
}

} // namespace community_test

// The idle notice run by the chat window's idle count on the virtual clock: answered "Yes" it
// keeps the session and the count starts again; left open it is closed a minute later and the
// session ends with the notice.

#include "client/community/memberwindows/CIdleDlg.h"
#include "client/room/chatwnd/IIdleSite.h"
#include "client/room/chatwnd/IdleCount.h"
#include "platform/base/Clock.h"
#include "tests/client/core/services/RecordingModalState.h"
#include "platform/controls/Dialogs.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/UiThread.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace idledlgtest {
namespace {

constexpr uint64_t kStartMs = 1000000;
const char* const kNotice = "You have been idle for a while. Do you want to stay online?";

int MinutesNow()
{
    return static_cast<int>((win::clock::NowMs() - kStartMs) / IdleCount::kMinuteMs);
}

class CIdleDlgTest : public ::testing::Test, public IIdleSite, public RecordingModalState
{
protected:
    void SetUp() override { win::clock::UseVirtual(kStartMs); }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        win::clock::UseReal();
    }

    int GetIdleLimit() override { return 2; }
    std::unique_ptr<IIdleWarning> MakeIdleWarning() override { return std::make_unique<CIdleDlg>(); }
    void Changed(int modal) override { Log("modal " + std::to_string(modal)); }
    void DisconnectWithNotice() override { Log("disconnect"); }
    void ShowIdleEnd() override { Log("idle end"); }
    void Log(const std::string& what) { log.push_back(what + " @" + std::to_string(MinutesNow())); }

    // Runs the idle count on a window of its own for that many minutes, with the notice's
    // template from the resource library's script and the script acting on each notice shown.
    void Run(int minutes, const std::function<void(const win::DialogShown&)>& script)
    {
        win::test::RunOnThread([&] {
            win::fwtest::ResourceScope resources(
                win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/ChatWindow.zxr\"\n"));
            IdleCount idle(*this, *this);
            win::test::MessageFn proc = [&idle](win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                                win::LPARAM lParam) -> win::LRESULT {
                if (idle.OnMessage(message, wParam, lParam))
                    return 0;
                return win::DefWindowProc(hwnd, message, wParam, lParam);
            };
            win::HWND window = win::test::MakeTopWindow("ZxIdleDlgTest", "", &proc);
            ASSERT_NE(window, nullptr);
            win::SetDialogScript([&](const win::DialogShown& shown) {
                Log("shown");
                ++shown_;
                last = shown;
                win::GetWindowRect(shown.dialog, &placed);
                script(shown);
            });
            idle.Start(window);
            for (int i = 0; i < minutes; ++i) {
                win::clock::Advance(IdleCount::kMinuteMs);
                win::test::PumpPending();
            }
            minutesLeft = idle.GetMinutes();
            idle.Stop();
            win::DestroyWindow(window);
        });
    }

    std::vector<std::string> log;
    int shown_ = 0;
    win::DialogShown last;
    win::RECT placed{};
    int minutesLeft = -1;
};

TEST_F(CIdleDlgTest, YesKeepsTheSessionAndTheCountStartsAgain)
{
    Run(5, [](const win::DialogShown& shown) { EXPECT_TRUE(shown.click(win::IDOK)); });
    EXPECT_EQ(log, (std::vector<std::string>{"modal 1 @2", "shown @2", "modal 0 @2", "modal 1 @4", "shown @4",
                                             "modal 0 @4"}));
    EXPECT_EQ(minutesLeft, 1);

    // The notice as the member sees it: its text and the one button, centred on the screen.
    ASSERT_NE(last.find(win::IDOK), nullptr);
    EXPECT_EQ(last.find(win::IDOK)->text, "Yes");
    bool textShown = false;
    for (const win::DialogItemShown& item : last.items)
        textShown = textShown || item.text == kNotice;
    EXPECT_TRUE(textShown);
    win::RECT screen{};
    win::GetWindowRect(win::GetDesktopWindow(), &screen);
    EXPECT_LE(std::abs((placed.left + placed.right) - (screen.left + screen.right)), 1);
    EXPECT_LE(std::abs((placed.top + placed.bottom) - (screen.top + screen.bottom)), 1);
}

TEST_F(CIdleDlgTest, LeftOpenItIsClosedAMinuteLaterAndTheSessionEnds)
{
    Run(2, [](const win::DialogShown&) {});
    EXPECT_EQ(log, (std::vector<std::string>{"modal 1 @2", "shown @2", "disconnect @3", "idle end @3", "modal 0 @3"}));
    EXPECT_EQ(shown_, 1);
}

} // namespace
} // namespace idledlgtest

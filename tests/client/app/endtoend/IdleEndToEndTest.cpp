// The idle limit in the running program, headless on the virtual clock, with the server's limit of
// seven minutes: a member who keeps using the program (the pointer over its window, a key) is
// never asked whether to stay; one who leaves it is asked by a question above every other window,
// and when nobody answers, the status bar and the room's transcript say why the session ended.

#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/input/CChatInputPage.h"
#include "platform/controls/Dialogs.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace idlerun {
namespace {

using namespace firstscreen;

constexpr const char* kQuestion = "You have been idle for a while. Do you want to stay online?";
constexpr const char* kEndedText = "You were disconnected because you were idle for too long.";

class IdleEndToEndTest : public VirtualClockRoomTest
{
protected:
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        VirtualClockRoomTest::TearDown();
    }

    // What each modal dialog showed of itself: its texts, and whether it stood above everything.
    struct Shown
    {
        std::vector<std::string> texts;
        bool topmost = false;
        bool foreground = false;
        bool onTopAtItsMiddle = false;
    };
    // Records every modal dialog; the idle question is left open while the clock runs one more
    // minute (its modal loop takes the step), any other dialog is closed.
    void RecordDialogs()
    {
        win::SetDialogScript([this](const win::DialogShown& dialog) {
            Shown seen;
            for (const win::DialogItemShown& item : dialog.items)
                seen.texts.push_back(item.text);
            seen.topmost = (win::GetWindowLongPtr(dialog.dialog, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
            seen.foreground = win::GetForegroundWindow() == dialog.dialog;
            win::RECT r{};
            win::GetWindowRect(dialog.dialog, &r);
            const win::HWND hit = win::WindowFromPoint(win::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            seen.onTopAtItsMiddle = hit == dialog.dialog || win::IsChild(dialog.dialog, hit);
            const bool question = std::find(seen.texts.begin(), seen.texts.end(), kQuestion) != seen.texts.end();
            shown.push_back(seen);
            if (question)
                win::clock::Advance(60000);
            else
                dialog.end(win::IDCANCEL);
        });
    }
    bool QuestionShown() const
    {
        for (const Shown& seen : shown)
            for (const std::string& text : seen.texts)
                if (text == kQuestion)
                    return true;
        return false;
    }
    std::string RoomTranscript()
    {
        std::string text;
        if (CChatInputPage* page = scenario->RoomPage())
            for (const CTranscriptLine& line : page->transcript.Model().Lines())
                text += line.text + "\n";
        return text;
    }

    std::vector<Shown> shown;
};

// Twenty minutes with the pointer moved over the room now and then, and a key now and then: no
// question, and the member stays in the place.
TEST_F(IdleEndToEndTest, AMemberWhoKeepsUsingTheProgramIsNeverAsked)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    RecordDialogs();
    const win::RECT room = ContentOnScreen();
    for (int step = 0; step < 24; ++step) {
        if (step % 2 == 0)
            win::wm::InjectMouseMove(win::POINT{room.left + 20 + step * 3, room.top + 20 + step});
        else
            for (bool down : {true, false})
                win::wm::InjectKey(win::VK_SHIFT, down);
        Advance(50000);
    }
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(PlaceOfRunner(), scenario->Options().StartPlace());
    EXPECT_EQ(Window()->GetIdleCount().GetMinutes(), 0);
}

// Left alone, the member is asked at seven minutes by a question above the program's windows;
// unanswered, the session ends a minute later and says so where the member looks.
TEST_F(IdleEndToEndTest, AQuestionLeftUnansweredEndsTheSessionAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    RecordDialogs();
    for (int minute = 0; minute < 7 && !QuestionShown(); ++minute)
        Advance(60000);
    ASSERT_TRUE(QuestionShown()) << Boxes();
    const Shown& question = shown.front();
    EXPECT_TRUE(question.topmost);
    EXPECT_TRUE(question.foreground);
    EXPECT_TRUE(question.onTopAtItsMiddle);

    ASSERT_TRUE(scenario->Until([&] { return PlaceOfRunner().empty(); })) << PlaceOfRunner();
    Settle();
    EXPECT_EQ(Window()->GetStatusBar()->standingText, kEndedText);
    EXPECT_NE(RoomTranscript().find(kEndedText), std::string::npos) << RoomTranscript();
    Shoot("idle-session-ended");
}

} // namespace
} // namespace idlerun

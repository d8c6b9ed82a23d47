// Two kesto between two members with real windows: B, a kesto program on a private X server,
// driven through its native windows by the pointer and the keyboard as its member drives it, and A,
// kesto's objects in this process on the headless presenter. B writes to A from Send Message, A
// responds from its conversation window, and B's conversation window shows both lines; B hides
// from its Options menu and A shows it offline, B turns active again and A shows it online. The
// screenshots of both frames and both conversation windows are saved for a look.

#include "tests/buddylist/program/KestoPairFixture.h"

#include "buddylist/messages/CConversationWnd.h"
#include "platform/gdi/Png.h"
#include "tests/buddylist/program/TracedPlace.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kesto_end_to_end {

class KestoPairXvfbTest : public KestoBOnDisplayTest
{
protected:
    // Where the other member's row stands in A's frame, from the frame's top left corner: both
    // frames show the same list (the group, Ann, Mira and the other member) in the same order
    // and size, so B's row for A stands at the same place in B's frame.
    win::POINT OtherMembersRowInA()
    {
        CBuddyNode* b =
            a->App().Frame()->GetBuddyManager().GetRoot().FindByMember(kMemberB, CBuddyNode::PersonKind);
        CBuddyListView& view = a->Panel().View();
        const win::CRect row = view.List().RowRect(view.IndexOf(view.FindItem(b)));
        win::POINT at{row.left + 40, (row.top + row.bottom) / 2};
        win::ClientToScreen(view.List().m_hWnd, &at);
        win::RECT frame{};
        win::GetWindowRect(a->App().Frame()->m_hWnd, &frame);
        return {at.x - frame.left, at.y - frame.top};
    }

    // The bodies of the visibility changes the member has sent the service, in order.
    std::vector<std::string> VisibilityFrom(const std::string& member) const
    {
        std::vector<std::string> bodies;
        for (const auto& r : places->model()->serviceRequests())
            if (r.member == member && r.kind == 'V')
                bodies.push_back(r.data);
        return bodies;
    }

    // A screenshot of the whole display (B's windows).
    void SaveDisplay(const std::string& display, const std::string& name)
    {
        const std::string png = std::string(ZX_TEST_OUTPUT) + "/" + name;
        EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", png}), 0) << png;
    }
    static void SaveWindow(win::HWND window, const std::string& name)
    {
        win::UpdateWindow(window);
        win::test::PumpPending();
        EXPECT_TRUE(
            win::present::HeadlessPresenter::SaveWindowPng(window, std::string(ZX_TEST_OUTPUT) + "/" + name))
            << name;
    }

    // B's mode from its Options menu by F10 and the letter; done() tells when it has taken
    // effect, and the keys go again (bounded) when it has not. The display's focus passing to
    // the frame does not make it B's active window (with no window manager every window B shows
    // takes that focus), so the frame is first clicked, on its status bar, as a member would.
    bool ChooseOptionOnB(const std::string& frame, const char* letter, const std::function<bool()>& done)
    {
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(frame);
        if (!at)
            return false;
        for (int attempt = 0; attempt < 4 && !done(); ++attempt) {
            if (!win::test::FocusWindow(frame) ||
                !win::test::ClickAt(at->x + at->width / 2, at->y + at->height - 8) ||
                !win::test::TypeKeys("", {"Escape", "F10", "o", letter}))
                return false;
            Until(done, std::chrono::seconds(10));
        }
        return done();
    }
};

TEST_F(KestoPairXvfbTest, BWritesToAWhoRespondsThenBHidesAndReturns)
{
    std::string display;
    ASSERT_NO_FATAL_FAILURE(StartDisplay(display));
    if (IsSkipped())
        return;
    win::HANDLE b = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBothOnDisplay(display, b));
    std::string frame;
    ASSERT_TRUE(Until([&] { return !(frame = FrameOfB()).empty(); })) << win::test::ReadWholeFile(traceB());
    const std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);

    // B: a double click on Runner's row opens Send Message to A.
    const win::POINT row = OtherMembersRowInA();
    const auto sendWindow = [&] { return win::test::MappedWindowTitled(pid_t(pidB), "Send Message"); };
    std::string send;
    for (int attempt = 0; attempt < 3 && send.empty(); ++attempt) {
        ASSERT_TRUE(win::test::FocusWindow(frame));
        ASSERT_TRUE(win::test::DoubleClickAt(frameAt->x + row.x, frameAt->y + row.y));
        Until([&] { return !(send = sendWindow()).empty(); }, std::chrono::seconds(10));
    }
    SaveDisplay(display, "kesto-pair-xvfb-send.png");
    ASSERT_FALSE(send.empty()) << "no Send Message window after a double click at " << row.x << "," << row.y
                               << " in B's frame\n"
                               << win::test::ReadWholeFile(traceB());

    // A line and Enter: the window closes and the server hands the line to A with B as sender.
    ASSERT_TRUE(win::test::FocusWindow(send));
    ASSERT_TRUE(win::test::TypeKeys("hello Runner", {"Return"}));
    EXPECT_TRUE(Until([&] { return sendWindow().empty(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(Until(
        [&] {
            return Frames("->", {"hello Runner", kMemberB}) == 1;
        },
        std::chrono::seconds(20)))
        << win::test::ReadWholeFile(traceB());

    // A's conversation window opens with B's line; A responds.
    CIMManager& manager = MessengerOfA();
    ASSERT_TRUE(Until([&] { return manager.GetMessageWindowCount() == 1; }))
        << win::test::ReadWholeFile(traceA());
    const CIMManager::MessageWindowEntry* entry = manager.GetMessageWindowEntry(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->member, a->App().Frame()->GetBuddyManager().GetNumber(kMemberB));
    auto* conversationA = dynamic_cast<CConversationWnd*>(entry->window.get());
    ASSERT_TRUE(conversationA);
    const TranscriptModel& linesA = conversationA->Transcript().Model();
    ASSERT_TRUE(Until([&] { return linesA.LineCount() == 1; }));
    EXPECT_NE(linesA.Line(0).text.find("hello Runner"), std::string::npos) << linesA.Line(0).text;
    conversationA->SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CConversationWnd::kRespond, win::BN_CLICKED),
                               0);
    conversationA->SetDlgItemText(CConversationWnd::kInput, "hello Partner");
    conversationA->SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CConversationWnd::kSend, win::BN_CLICKED), 0);
    ASSERT_TRUE(Until(
        [&] {
            return Frames("->", {"hello Partner", kMemberA}) == 1;
        },
        std::chrono::seconds(20)));
    ASSERT_TRUE(Until([&] { return linesA.LineCount() == 2; }));
    EXPECT_NE(linesA.Line(1).text.find("hello Partner"), std::string::npos) << linesA.Line(1).text;
    // Each member's lines under the name as it writes itself, as on the other side's list: B's
    // as A's list names it, A's own as A signed on.
    EXPECT_EQ(linesA.Name(0), "Partner");
    EXPECT_EQ(linesA.Name(1), "Runner");
    SaveWindow(conversationA->m_hWnd, "kesto-pair-xvfb-a-conversation.png");
    // Closed again, so that A's frame shows whole.
    conversationA->SendMessage(win::WM_COMMAND, win::MAKEWPARAM(win::IDCANCEL, win::BN_CLICKED), 0);
    EXPECT_TRUE(Until([&] { return manager.GetMessageWindowCount() == 0; }, std::chrono::seconds(10)));

    // B's answer opens its conversation window with its first line above A's answer.
    std::string conversationB;
    EXPECT_TRUE(Until([&] {
        return !(conversationB = win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ")).empty();
    })) << win::test::ReadWholeFile(traceB());
    // The answer, once the conversation's transcript has drawn it, shows there in the picture (the
    // incoming lines' black on white).
    std::optional<kestotest::TracedPlace> transcript;
    ASSERT_TRUE(Until([&] {
        return (transcript = kestotest::LastTracedPlace(win::test::ReadWholeFile(traceB()),
                                                        "transcript: drew rows at "))
            .has_value();
    })) << win::test::ReadWholeFile(traceB());
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-pair-xvfb-b-conversation.png";
    EXPECT_TRUE(Until([&] {
        if (win::test::RunProgram({"import", "-display", display, "-window", "root", png}) != 0)
            return false;
        const std::shared_ptr<win::gdi::Surface> shot = win::gdi::LoadPng(png);
        return shot && kestotest::ShowsColourIn(*shot, *transcript, {0x000000});
    })) << "the answer does not show in B's conversation: " << png;
    // Closed by its Cancel button at the bottom left, so that B's frame shows whole.
    const std::optional<win::test::NativeGeometry> conversationAt = win::test::GeometryOf(conversationB);
    ASSERT_TRUE(conversationAt);
    ASSERT_TRUE(win::test::ClickAt(conversationAt->x + 44, conversationAt->y + conversationAt->height - 22));
    EXPECT_TRUE(
        Until([&] { return win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ").empty(); },
              std::chrono::seconds(10)));

    // B hides: A sees it offline, and the server no longer shows B to A.
    const bool hidden = ChooseOptionOnB(frame, "h", [&] { return !AShowsOnline(kMemberB); });
    if (!hidden)
        SaveDisplay(display, "kesto-pair-xvfb-hide-failed.png");
    ASSERT_TRUE(hidden) << win::test::ReadWholeFile(traceB());
    EXPECT_EQ(VisibilityFrom(kMemberB), std::vector<std::string>{std::string(1, '\0')});
    EXPECT_FALSE(places->model()->buddyList().seen(kMemberA, kMemberB));
    EXPECT_TRUE(Until([&] {
        return win::test::ReadWholeFile(traceA()).find("kesto: status Partner is offline") !=
               std::string::npos;
    }));
    SaveWindow(a->App().Frame()->m_hWnd, "kesto-pair-xvfb-a-frame-hidden.png");

    // B active again: A sees it online.
    ASSERT_TRUE(ChooseOptionOnB(frame, "v", [&] { return AShowsOnline(kMemberB); }))
        << win::test::ReadWholeFile(traceB());
    EXPECT_EQ(VisibilityFrom(kMemberB), (std::vector<std::string>{std::string(1, '\0'), "\x01"}));
    EXPECT_TRUE(places->model()->buddyList().seen(kMemberA, kMemberB));
    SaveWindow(a->App().Frame()->m_hWnd, "kesto-pair-xvfb-a-frame.png");
    SaveDisplay(display, "kesto-pair-xvfb-b-frame.png");

    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace kesto_end_to_end

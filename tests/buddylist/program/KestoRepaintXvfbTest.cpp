// kesto's buddy panel shows again whatever uncovers it: B, a kesto program on a private X server,
// with a conversation window opened over its list by a line of A's (kesto's objects in this
// process). The conversation is dragged off by its caption and then closed, as a member does, and
// the Add Person/Group sheet opens over the list and closes; each time, B's list, tabs and
// buttons show as they did before.

#include "tests/buddylist/program/KestoPairFixture.h"

#include "platform/gdi/Png.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace kesto_end_to_end {

class KestoRepaintXvfbTest : public KestoBOnDisplayTest
{
protected:
    // A picture of the display, kept beside the test program.
    std::shared_ptr<win::gdi::Surface> Shot(const std::string& display, const std::string& name)
    {
        const std::string png = std::string(ZX_TEST_OUTPUT) + "/" + name;
        if (win::test::RunProgram({"import", "-display", display, "-window", "root", png}) != 0)
            return nullptr;
        return win::gdi::LoadPng(png);
    }
    // Pixels of the panel (below the menu bar, above the status strip) that differ between two
    // pictures, in the frame at `at`.
    static int PanelDifferences(const win::gdi::Surface& a, const win::gdi::Surface& b,
                                const win::test::NativeGeometry& at)
    {
        int differ = 0;
        for (int y = at.y + 45; y < at.y + at.height - 50; ++y)
            for (int x = at.x + 4; x < at.x + at.width - 4; ++x)
                if (a.contains(x, y) && b.contains(x, y) &&
                    (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                    ++differ;
        return differ;
    }
    // The panel as it shows now, once it stands still (two pictures alike), under `name`.
    std::shared_ptr<win::gdi::Surface> SettledPanel(const std::string& display, const std::string& name,
                                                    const win::test::NativeGeometry& at)
    {
        std::shared_ptr<win::gdi::Surface> last = Shot(display, name);
        std::shared_ptr<win::gdi::Surface> now;
        Until(
            [&] {
                now = Shot(display, name);
                const bool same = now && last && PanelDifferences(*now, *last, at) == 0;
                last = now;
                return same;
            },
            std::chrono::seconds(10));
        return now;
    }
};

TEST_F(KestoRepaintXvfbTest, ThePanelShowsAgainWhenAWindowOverItMovesOffAndCloses)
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
    // The member looks at the web tab once and comes back to the list by its tab, which keeps
    // the focus: the windows that come and go over the panel take it and give it back.
    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 100, frameAt->y + 86));
    Until([&] { return win::test::ReadWholeFile(traceB()).find("the web tab's browser took") != std::string::npos; },
          std::chrono::seconds(20));
    Until([] { return false; }, std::chrono::seconds(3));
    Shot(display, "kesto-repaint-webtab.png");
    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 40, frameAt->y + 86));
    const std::shared_ptr<win::gdi::Surface> before = SettledPanel(display, "kesto-repaint-before.png", *frameAt);
    ASSERT_TRUE(before);

    // A's line opens B's conversation window over B's list.
    const uint32_t memberB = a->App().Frame()->GetBuddyManager().GetNumber(kMemberB);
    ASSERT_NE(memberB, 0u);
    MessengerOfA().SendAndRemember(memberB, 5, "over your list", nullptr, 0, false);
    std::string conversation;
    ASSERT_TRUE(Until([&] {
        return !(conversation = win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ")).empty();
    })) << win::test::ReadWholeFile(traceB());
    std::optional<win::test::NativeGeometry> conversationAt;
    ASSERT_TRUE(Until([&] {
        conversationAt = win::test::GeometryOf(conversation);
        return conversationAt && conversationAt->x < frameAt->x + frameAt->width;
    }));
    const std::shared_ptr<win::gdi::Surface> covered = SettledPanel(display, "kesto-repaint-covered.png", *frameAt);
    ASSERT_TRUE(covered);
    EXPECT_GT(PanelDifferences(*before, *covered, *frameAt), 0) << "the conversation does not stand over the list";

    // Dragged off by its caption, to the right of the frame.
    const int grabX = conversationAt->x + 60, grabY = conversationAt->y + 8;
    const int dropX = frameAt->x + frameAt->width + 80;
    ASSERT_TRUE(win::test::PointerInputAt(grabX, grabY, {"mousedown", "1"}));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(win::test::PointerInputAt(grabX + (dropX - grabX) * step / 4, grabY + 20 * step, {}));
    ASSERT_TRUE(win::test::PointerInputAt(dropX, grabY + 80, {"mouseup", "1"}));
    ASSERT_TRUE(Until([&] {
        conversationAt = win::test::GeometryOf(conversation);
        return conversationAt && conversationAt->x >= frameAt->x + frameAt->width;
    })) << "the conversation did not move off the frame";
    std::shared_ptr<win::gdi::Surface> uncovered;
    EXPECT_TRUE(Until([&] {
        uncovered = Shot(display, "kesto-repaint-moved-off.png");
        return uncovered && PanelDifferences(*before, *uncovered, *frameAt) == 0;
    }, std::chrono::seconds(20))) << (uncovered ? PanelDifferences(*before, *uncovered, *frameAt) : -1)
        << " pixels of the panel differ once the conversation moved off";

    // Closed by its Cancel button at the bottom left.
    ASSERT_TRUE(win::test::ClickAt(conversationAt->x + 44, conversationAt->y + conversationAt->height - 22));
    ASSERT_TRUE(Until([&] { return win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ").empty(); },
                      std::chrono::seconds(10)));
    std::shared_ptr<win::gdi::Surface> closed;
    EXPECT_TRUE(Until([&] {
        closed = Shot(display, "kesto-repaint-closed.png");
        return closed && PanelDifferences(*before, *closed, *frameAt) == 0;
    }, std::chrono::seconds(20))) << (closed ? PanelDifferences(*before, *closed, *frameAt) : -1)
        << " pixels of the panel differ once the conversation closed";

    // The panel's Add button opens the Add Person/Group sheet over the list; Escape closes it.
    const auto sheet = [&] { return win::test::MappedWindowTitled(pid_t(pidB), "Add Person/Group"); };
    std::string add;
    for (int attempt = 0; attempt < 3 && add.empty(); ++attempt) {
        // The panel's buttons stand 62 pixels above the frame's bottom, whatever its height.
        ASSERT_TRUE(win::test::ClickAt(frameAt->x + 36, frameAt->y + frameAt->height - 62));
        Until([&] { return !(add = sheet()).empty(); }, std::chrono::seconds(10));
    }
    ASSERT_FALSE(add.empty()) << win::test::ReadWholeFile(traceB());
    Shot(display, "kesto-repaint-add.png");
    ASSERT_TRUE(win::test::FocusWindow(add));
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    ASSERT_TRUE(Until([&] { return sheet().empty(); }, std::chrono::seconds(10)));
    std::shared_ptr<win::gdi::Surface> sheetClosed;
    EXPECT_TRUE(Until(
        [&] {
            sheetClosed = Shot(display, "kesto-repaint-add-closed.png");
            return sheetClosed && PanelDifferences(*before, *sheetClosed, *frameAt) == 0;
        },
        std::chrono::seconds(20)))
        << (sheetClosed ? PanelDifferences(*before, *sheetClosed, *frameAt) : -1)
        << " pixels of the panel differ once the Add Person/Group sheet closed";

    // Runner's row chosen, People, Conference...: the invite dialog, onto which the member drags
    // names from the list, opens beside the list; dragged down by its caption and closed, it
    // leaves the panel whole.
    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 60, frameAt->y + 162));
    const std::shared_ptr<win::gdi::Surface> chosen = SettledPanel(display, "kesto-repaint-chosen.png", *frameAt);
    ASSERT_TRUE(chosen);
    const auto invite = [&] { return win::test::MappedWindowTitled(pid_t(pidB), "Invite to Conference"); };
    std::string inviteWindow;
    for (int attempt = 0; attempt < 3 && inviteWindow.empty(); ++attempt) {
        ASSERT_TRUE(win::test::FocusWindow(frame));
        ASSERT_TRUE(win::test::TypeKeys("", {"Escape", "F10", "p", "c"}));
        Until([&] { return !(inviteWindow = invite()).empty(); }, std::chrono::seconds(10));
    }
    ASSERT_FALSE(inviteWindow.empty()) << win::test::ReadWholeFile(traceB());
    std::optional<win::test::NativeGeometry> inviteAt = win::test::GeometryOf(inviteWindow);
    ASSERT_TRUE(inviteAt);
    Shot(display, "kesto-repaint-invite.png");
    EXPECT_GE(inviteAt->x, frameAt->x + frameAt->width)
        << "the invite dialog opens over the list at " << inviteAt->x << "," << inviteAt->y;
    const int inviteGrabX = inviteAt->x + 60, inviteGrabY = inviteAt->y + 8;
    ASSERT_TRUE(win::test::PointerInputAt(inviteGrabX, inviteGrabY, {"mousedown", "1"}));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(win::test::PointerInputAt(inviteGrabX, inviteGrabY + 30 * step, {}));
    ASSERT_TRUE(win::test::PointerInputAt(inviteGrabX, inviteGrabY + 120, {"mouseup", "1"}));
    EXPECT_TRUE(Until([&] {
        inviteAt = win::test::GeometryOf(inviteWindow);
        return inviteAt && inviteAt->y >= inviteGrabY + 100;
    }, std::chrono::seconds(10))) << "the invite dialog did not move";
    // Closed by its Cancel button, left of Send at the bottom right.
    ASSERT_TRUE(inviteAt);
    ASSERT_TRUE(win::test::ClickAt(inviteAt->x + inviteAt->width - 93, inviteAt->y + inviteAt->height - 20));
    ASSERT_TRUE(Until([&] { return invite().empty(); }, std::chrono::seconds(10)));
    std::shared_ptr<win::gdi::Surface> inviteClosed;
    EXPECT_TRUE(Until(
        [&] {
            inviteClosed = Shot(display, "kesto-repaint-invite-closed.png");
            return inviteClosed && PanelDifferences(*chosen, *inviteClosed, *frameAt) == 0;
        },
        std::chrono::seconds(20)))
        << (inviteClosed ? PanelDifferences(*chosen, *inviteClosed, *frameAt) : -1)
        << " pixels of the panel differ once the invite dialog closed";

    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace kesto_end_to_end

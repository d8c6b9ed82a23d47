// A moderator's sanction and the audio/video program in the running program, headless with the
// test server: Gag from a member's avatar menu runs the Duration dialog and the request reaches
// the server's member service, which refuses the same request from an ordinary member (on the
// virtual clock); the audio/video command hands the member to a program already running.

#include "client/community/dialogs/CDurationDlg.h"
#include "client/community/dialogs/CStartAvAppDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/avatars/MemberModeration.h"
#include "client/room/occupants/CZxWnd.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Kernel.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/CMenu.h"
#include "platform/profile/Profile.h"
#include "platform/user/core/WinUser.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "server/place/ModerationRequest.h"
#include "testing/support/ReportPipe.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace moderationandavapp {
namespace {

using namespace firstscreen;

// A u32 as the frames' hex shows it.
std::string Hex32(uint32_t v)
{
    return zxserver::hexText(zxserver::WireWriter().u32(v).take());
}

class ModerationEndToEndTest : public VirtualClockRoomTest
{
protected:
    // The program signed on as a member of that type, with Sam, a member the server plays,
    // standing in the room before it came.
    void StartBesideSam(uint16_t ownType)
    {
        ASSERT_NO_FATAL_FAILURE(StartInRoom({}, [ownType, this](zxserver::PlaceModel& model) {
            model.setMemberType(scenario->Options().nickname, ownType);
            samId = model.addMember(scenario->Options().StartPlace(), 0, "Sam",
                                    zxserver::ModelLocator::pair(2000, 5000));
        }));
        ASSERT_TRUE(scenario->Until([this] {
            CMemberWnd* wnd = Sam() ? CMemberWnd::WindowOf(Sam()) : nullptr;
            return wnd && wnd->m_hWnd && wnd->IsWindowVisible();
        })) << Boxes();
    }

    ZxClnPlc* Place() { return dynamic_cast<ZxClnPlc*>(Program().App().GetPlace()); }
    ZxMember* Sam()
    {
        ZxElement* found = samId && Place() ? Place()->findById(samId) : nullptr;
        return found && found->parent() == Place()->list0() ? static_cast<ZxMember*>(found) : nullptr;
    }

    // Gag's item in the menu as it opens on Sam's avatar: its text and state; empty when absent.
    std::optional<std::pair<std::string, win::UINT>> GagItem()
    {
        win::CMenu loaded;
        if (!loaded.LoadMenu(avatarmenu::kMemberMenu))
            return std::nullopt;
        win::CMenu* popup = loaded.GetSubMenu(0);
        static_cast<CZxWnd*>(CMemberWnd::WindowOf(Sam()))->PrepareMenu(popup, 0, 0);
        char text[64] = {};
        std::optional<std::pair<std::string, win::UINT>> item;
        if (win::GetMenuString(popup->GetSafeHmenu(), kCmdMemberGag, text, sizeof text, win::MF_BYCOMMAND) >
            0)
            item.emplace(text, win::GetMenuState(popup->GetSafeHmenu(), kCmdMemberGag, win::MF_BYCOMMAND));
        loaded.DestroyMenu();
        return item;
    }

    // The requests about Sam that the client sent to the member service (message 28), in hex.
    std::vector<std::string> RequestsAboutSam()
    {
        return scenario->Server().FramesOf("Runner", RequestHead());
    }
    // Message 28 of a sanction against Sam: the own id, Sam's id, kind 2, no text, the data block,
    // the member service's id.
    std::string SanctionAboutSam(const std::string& block)
    {
        return RequestHead() + " 00 02 00 00 " + Hex32(uint32_t(zxserver::hexBytes(block).size())) + " " +
               block + " " + Hex32(scenario->Server().Model()->proofExchange().serviceId);
    }
    // The one request about Sam went out as the block says, and the server recorded the gag with
    // the comment the tests give.
    void ExpectGagOfSam(const std::string& block, uint8_t network, uint32_t duration,
                        zxserver::ModerationOutcome outcome)
    {
        EXPECT_EQ(RequestsAboutSam(), std::vector<std::string>{SanctionAboutSam(block)});
        const zxserver::ModerationRecord q = LastModeration();
        EXPECT_EQ(q.requester, "Runner");
        EXPECT_EQ(q.target, "Sam");
        EXPECT_EQ(q.network, network);
        EXPECT_EQ(q.action, zxserver::ModerationAction::Gag);
        EXPECT_EQ(q.duration, duration);
        EXPECT_EQ(q.comment, "flooding the room");
        EXPECT_EQ(q.outcome, outcome);
    }
    std::string RequestHead() { return "00 1c 00 " + Hex32(Place()->myself()->id()) + " " + Hex32(samId); }
    size_t ModerationCount() { return scenario->Server().Model()->moderationRequests().size(); }
    zxserver::ModerationRecord LastModeration()
    {
        return scenario->Server().Model()->moderationRequests().back();
    }

    uint32_t samId = 0;
};

// As the senior staff (0x112) the member's menu offers Gag; the Duration dialog for Sam, whose
// network code is 1, offers only "forever", so the request carries no duration whatever the
// dialog's number, and the comment typed there.
TEST_F(ModerationEndToEndTest, GagFromTheAvatarMenuRunsTheDurationDialogAndReachesTheMemberService)
{
    ASSERT_NO_FATAL_FAILURE(StartBesideSam(0x112));
    const auto gag = GagItem();
    ASSERT_TRUE(gag.has_value());
    EXPECT_EQ(gag->first, "Gag");
    EXPECT_EQ(gag->second & win::MF_GRAYED, 0u);

    std::vector<win::DialogShown> shown;
    std::vector<std::string> durations;
    win::SetDialogScript([&](const win::DialogShown& dialog) {
        shown.push_back(dialog);
        const win::HWND list = dialog.find(CDurationDlg::kDurationList)->hwnd;
        for (win::LRESULT i = 0; i < win::SendMessage(list, win::LB_GETCOUNT, 0, 0); ++i) {
            char entry[32] = {};
            win::SendMessage(list, win::LB_GETTEXT, win::WPARAM(i), reinterpret_cast<win::LPARAM>(entry));
            durations.push_back(entry);
        }
        dialog.setText(CDurationDlg::kCommentEdit, "flooding the room");
        dialog.click(win::IDOK);
    });
    win::PostMessage(CMemberWnd::WindowOf(Sam())->m_hWnd, win::WM_COMMAND, kCmdMemberGag, 0);
    const bool reached = scenario->Until([&] { return ModerationCount() == 1; });
    win::SetDialogScript(nullptr);
    ASSERT_TRUE(reached) << Boxes();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Gag Duration");
    EXPECT_EQ(shown[0].find(CDurationDlg::kOtherEdit)->text, "60");
    EXPECT_EQ(durations, std::vector<std::string>{"forever"});

    // The block: Sam's key (name, network 1), action 1, duration 0, the comment. Not refused: Sam,
    // whom the server plays itself, has no client to apply it to.
    ExpectGagOfSam(
        "00 03 53 61 6d 01 01 00 00 00 00 00 11 66 6c 6f 6f 64 69 6e 67 20 74 68 65 20 72 6f 6f 6d", 1, 0,
        zxserver::ModerationOutcome::NoTarget);
}

// An ordinary member's menu has no Gag, but the shared sending path still sends what it is asked; the client
// holds a gag of 60 to 24 for such a member and the server refuses it.
TEST_F(ModerationEndToEndTest, TheSameGagFromAnOrdinaryMemberIsRefusedByTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartBesideSam(zxserver::TypeWord::Member));
    EXPECT_FALSE(GagItem().has_value());
    // A key of another network than 1, as the Locate dialog finds members: its gag is timed.
    EXPECT_EQ(MemberModeration(*Place()).Moderate(ModerationAction::Gag, samId, ZxMemberKey("Sam", 2, false),
                                                  60, "flooding the room"),
              0u);
    ASSERT_TRUE(scenario->Until([&] { return ModerationCount() == 1; })) << Boxes();

    // The block: Sam's key (name, network 2), action 1, duration 24, the comment.
    ExpectGagOfSam(
        "00 03 53 61 6d 02 01 00 00 00 18 00 11 66 6c 6f 6f 64 69 6e 67 20 74 68 65 20 72 6f 6f 6d", 2, 24,
        zxserver::ModerationOutcome::NotPrivileged);
}

// The audio/video program's stand-in, started by the test and registered before the command, so
// that the client finds it running and connects at once: no wait for a start-up is involved.
class AvAppEndToEndTest : public VirtualClockRoomTest
{
protected:
    // The real clock: the client's DDE waits are on the platform clock, which on the virtual clock
    // jumps to their deadlines whenever this process idles before the stand-in's answer came.
    void SetUp() override {}
    void TearDown() override
    {
        VirtualClockRoomTest::TearDown();
        if (fake) {
            win::TerminateProcess(fake, 1);
            win::WaitForSingleObject(fake, win::INFINITE);
            win::CloseHandle(fake);
        }
    }

    // The next report line of the stand-in while the program runs; "(no line)" when none came
    // (or the stand-in ended).
    std::string NextLine()
    {
        if (!scenario->Until([this] { return reports.Readable(); }))
            return "(no line)";
        const std::string line = reports.ReadLine(5000);
        return line.empty() ? "(no line)" : line;
    }

    win::test::ReportPipe reports;
    win::HANDLE fake = nullptr;
};

TEST_F(AvAppEndToEndTest, TheCommandHandsTheMemberToTheRunningProgram)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    // The program's key in the home's registry; its folder holds no program, which would show
    // a box if the client tried to run it.
    win::HKEY key = nullptr;
    ASSERT_EQ(win::RegCreateKey(win::HKEY_CURRENT_USER, "Software\\Vendor\\AvPhone\\Settings", &key),
              win::LONG(win::ERROR_SUCCESS));
    const std::string folder = Home() + "/programs", topic = "Phone";
    win::RegSetValueEx(key, "Path", 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(folder.c_str()),
                       win::DWORD(folder.size() + 1));
    win::RegSetValueEx(key, "Topic", 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(topic.c_str()),
                       win::DWORD(topic.size() + 1));
    win::RegCloseKey(key);

    // Started after the program, it meets it in the program's rendezvous folder.
    fake = win::SpawnProcess({ZX_FAKE_DDE_PROGRAM, "AvPhone", "Phone"});
    ASSERT_NE(fake, nullptr);
    reports.CloseWriteEnd();
    std::string line;
    do
        line = NextLine();
    while (line != "registered AvPhone" && line != "(no line)");
    ASSERT_EQ(line, "registered AvPhone");

    std::vector<std::string> dialogs;
    win::SetDialogScript([&](const win::DialogShown& dialog) {
        dialogs.push_back(dialog.caption);
        dialog.setText(CStartAvAppDlg::kNameEdit, "AvPhone");
        dialog.click(win::IDOK);
    });
    win::PostMessage(Window()->m_hWnd, win::WM_COMMAND, kCmdStartAvApp, 0);
    // The report shows bytes other than printable ASCII as \xHH: the nickname and its zero byte.
    EXPECT_EQ(NextLine(), "connected Phone");
    EXPECT_EQ(NextLine(), "poke UserID Runner\\x00");
    EXPECT_EQ(NextLine(), "poke AutoAnswer 1\\x00");
    win::SetDialogScript(nullptr);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Start Audio/Video Application"});
    EXPECT_TRUE(scenario->Program().Boxes().empty()) << Boxes();
}

} // namespace
} // namespace moderationandavapp

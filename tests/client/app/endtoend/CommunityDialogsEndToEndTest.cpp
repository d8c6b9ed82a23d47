// The community's dialogs in the running program, headless on the virtual clock with the test
// server: the tip of the day at start-up; a full room, whose notice offers to observe and then
// shows the observing tip; Private Room entering a private place by its name; Tour Setup's
// "Change..." choosing the tour's picture from the run home's tour pictures.

#include "client/community/dialogs/CPrivateRoomDlg.h"
#include "client/community/dialogs/CRoomFullDlg.h"
#include "client/community/tips/CTipDlg.h"
#include "client/community/tips/CTipManager.h"
#include "client/community/tips/TipTable.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/controls/Dialogs.h"
#include "platform/user/core/WinUser.h"
#include "server/wire/HexText.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace communitydialogs {
namespace {

using namespace firstscreen;

class CommunityDialogsEndToEndTest : public VirtualClockRoomTest
{
protected:
    // The tip dialog on the screen, or null.
    CTipDlg* ShownTip()
    {
        CTipDlg* dialog = Program().Tips().Dialog();
        return dialog && dialog->m_hWnd && win::IsWindowVisible(dialog->m_hWnd) ? dialog : nullptr;
    }
};

TEST_F(CommunityDialogsEndToEndTest, AMemberWhoAskedForTipsSeesTheNextGeneralTipAfterStartUp)
{
    StartInRoom({{"Tips", "LastTipNew", "1,Y0;"}});
    CTipDlg* tip = ShownTip();
    ASSERT_NE(tip, nullptr) << Boxes();
    EXPECT_EQ(tip->Tip().textId, kTipTable[1].textId);
    Shoot("community-startup-tip");
}

// A room of one seat that a member the server plays fills: the server leaves the member outside,
// and the notice's Observe shows the first observing tip.
TEST_F(CommunityDialogsEndToEndTest, AFullRoomOffersToObserveThenShowsTheObservingTip)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    const std::string fullRoom = "http://127.0.0.2/full.htm";
    {
        auto model = scenario->Server().Model();
        model->definePlace(fullRoom, 1);
        model->addMember(fullRoom, 0, "Sam");
    }
    // The member follows a link to it (no browser is there to load the page).
    Program().App().GetPlace()->navigate(fullRoom, std::string());
    ASSERT_TRUE(scenario->Until([] { return CRoomFullDlg::Open() != nullptr; })) << Boxes();
    Settle();

    const win::DialogShown notice = win::DescribeDialog(CRoomFullDlg::Open()->m_hWnd);
    EXPECT_EQ(notice.caption, "Room is Full");
    Shoot("community-room-full");
    ASSERT_TRUE(notice.click(CRoomFullDlg::kObserve));
    Settle();
    EXPECT_EQ(CRoomFullDlg::Open(), nullptr);
    CTipDlg* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Tip().textId, kTipTable[20].textId);
}

// Private Room takes a name and the server opens a private place of that name, which the place
// keeps as its title.
TEST_F(CommunityDialogsEndToEndTest, PrivateRoomEntersThePrivatePlaceOfTheTypedName)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    win::PostMessage(Window()->m_hWnd, win::WM_COMMAND, kCmdPrivateRoom, 0);
    ASSERT_TRUE(scenario->Until([] { return CPrivateRoomDlg::Open() != nullptr; }));
    const win::DialogShown dialog = win::DescribeDialog(CPrivateRoomDlg::Open()->m_hWnd);
    EXPECT_EQ(dialog.caption, "Private Room");
    ASSERT_TRUE(dialog.setText(CPrivateRoomDlg::kNameEdit, "Garage den"));
    ASSERT_TRUE(dialog.click(win::IDOK));
    CPlace* place = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        place = Program().App().GetPlace();
        return place && isPrivatePlaceType(place->type()) && Program().App().m_placeReady;
    })) << Boxes();
    EXPECT_EQ(CPrivateRoomDlg::Open(), nullptr);
    EXPECT_EQ(place->m_title, "Garage den");
    Shoot("community-private-room");
}

// Set Up Tour, "Change..." on the tour of 11, OK in the picture chooser (the first of the run
// home's tour pictures), then Guide a Tour: the server reads the tour with that picture's bytes.
TEST_F(CommunityDialogsEndToEndTest, TourSetupChangePicksThePictureTheTourRequestCarries)
{
    constexpr win::UINT kSetUpTour = 32777, kGuideTour = 32789;
    constexpr int kChangePicture = 1004, kTourName = 1006, kElevenAvatars = 1051;
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    std::vector<std::string> dialogs;
    win::SetDialogScript([&](const win::DialogShown& dialog) {
        dialogs.push_back(dialog.caption);
        if (dialog.find(kTourName)) {
            dialog.setText(kTourName, "Garage run");
            dialog.click(kElevenAvatars);
            dialog.click(kChangePicture);
        }
        dialog.click(win::IDOK);
    });
    win::PostMessage(Window()->m_hWnd, win::WM_COMMAND, kSetUpTour, 0);
    const bool closed = scenario->Program().PumpUntil([&] { return dialogs.size() == 2 && !Program().App().IsModal(); });
    win::SetDialogScript(nullptr);
    ASSERT_TRUE(closed) << Boxes();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0], "Tour Setup");

    const std::string chosen = Program().App().GetSettings().TourPicture11;
    ASSERT_NE(chosen.find("Exts/Tours/"), std::string::npos) << chosen;
    std::ifstream file(chosen.front() == '/' ? chosen : Home() + "/" + chosen, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty()) << chosen;

    win::PostMessage(Window()->m_hWnd, win::WM_COMMAND, kGuideTour, 0);
    const std::string pictureHex = zxserver::hexText(bytes);
    std::vector<std::string> frames;
    ASSERT_TRUE(scenario->Until([&] {
        frames = scenario->Server().FramesOf("Runner", "00 0f");
        for (const std::string& frame : frames)
            if (frame.find(pictureHex) != std::string::npos)
                return true;
        return false;
    })) << Boxes();
}

TEST_F(CommunityDialogsEndToEndTest, NoTipShowsAtStartUpForAMemberWhoNeverAskedForOne)
{
    StartInRoom();
    EXPECT_EQ(ShownTip(), nullptr);
}

} // namespace
} // namespace communitydialogs

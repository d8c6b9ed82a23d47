// The community's dialogs in the running program, headless on the virtual clock with the test
// server: the tip of the day at start-up.

#include "client/community/dialogs/CTipDlg.h"
#include "client/community/dialogs/CTipManager.h"
#include "client/community/dialogs/TipTable.h"
#include "platform/user/core/WinUser.h"
#include "tests/client/app/firstscreen/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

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

TEST_F(CommunityDialogsEndToEndTest, NoTipShowsAtStartUpForAMemberWhoNeverAskedForOne)
{
    StartInRoom();
    EXPECT_EQ(ShownTip(), nullptr);
}

} // namespace
} // namespace communitydialogs

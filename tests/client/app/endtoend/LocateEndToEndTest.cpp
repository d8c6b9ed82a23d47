// Locate and Community Servers in the running program, headless on the virtual clock, against the
// test server: the Locate command opens the dialog, a search lists a member where she stands, and
// Go to Place for a member in a row of the program's own auditorium moves the program's member into
// that row; Community Servers lists the run home's server list.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/locate/CLocateDlg.h"
#include "client/community/servers/CServersDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "server/wire/HexText.h"
#include "testing/server/TestServer.h"
#include "testing/server/app/ServerOptions.h"
#include "testing/server/place/PlaceServer.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/ScreenChecks.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace locaterun {
namespace {

using namespace firstscreen;

class LocateEndToEndTest : public VirtualClockRoomTest
{
protected:
    CLocateDlg* OpenLocate()
    {
        Window()->SendMessage(win::WM_COMMAND, kCmdLocate, 0);
        Settle();
        return CLocateDlg::Open();
    }
    // Searches for the name and waits for the answer's rows.
    bool Search(CLocateDlg& locate, const std::string& name, int rows)
    {
        win::SetDlgItemText(locate.m_hWnd, CLocateDlg::kSearchText, name.c_str());
        win::SendMessage(win::GetDlgItem(locate.m_hWnd, CLocateDlg::kLocate), win::BM_CLICK, 0, 0);
        return scenario->Until([&] {
            Settle();
            return locate.Expanded() && locate.List().GetItemCount() == rows;
        });
    }
    uint32_t RowId(int row) { return Program().App().GetPlace()->list1()->id() + uint32_t(row); }
};

TEST_F(LocateEndToEndTest, TheCommandOpensLocateAndASearchListsTheMemberInThePlace)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    const std::string lobby = scenario->Options().StartPlace();
    scenario->Server().Model()->addMember(lobby, 0, "Mira");
    Settle();
    CLocateDlg* locate = OpenLocate();
    ASSERT_NE(locate, nullptr) << Boxes();
    ASSERT_TRUE(Search(*locate, "Mira", 1)) << Boxes();
    const ZxMemberLocation& mira = *locate->List().Member(0);
    EXPECT_EQ(mira.name(), "Mira");
    EXPECT_EQ(mira.placeName(), lobby);
    EXPECT_NE(locate->List().CellText(mira, CLocateList::kLocationColumn), "Community lobby");
    EXPECT_EQ(locate->StatusBar().paneText, "1 user[s] found.");
    // The rows show on the screen: the list stands in the dialog and is painted.
    {
        Settle();
        win::RECT list{};
        locate->List().GetWindowRect(&list);
        win::RECT dialog{};
        locate->GetWindowRect(&dialog);
        Shoot("locate-found");
        EXPECT_TRUE(locate->List().IsWindowVisible());
        EXPECT_GT(list.bottom - list.top, 40);
        EXPECT_LT(list.bottom, dialog.bottom);
        const ScreenPixels screen = HeadlessScreen();
        EXPECT_GT(PixelsOfColour(screen, list, 0xFFFFFF), (list.right - list.left) * (list.bottom - list.top) / 4)
            << "the list stays unpainted";
    }
    // Request message 10: the own id, the request's number, 0, the text, not case-sensitive, not
    // exact.
    auto u32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const std::string request = std::string("\x00\x0a\x00", 3) + u32(Program().App().GetPlace()->myself()->id()) +
                                u32(locate->RequestId()) + u32(0) + std::string("\x00\x04Mira\x00\x00", 8);
    EXPECT_EQ(scenario->Server().FramesOf("Runner", "00 0a 00"), std::vector<std::string>{zxserver::hexText(request)});
    // The command again brings the same window up.
    EXPECT_EQ(OpenLocate(), locate);
}

TEST_F(LocateEndToEndTest, GoToPlaceMovesTheProgramsMemberIntoTheFoundMembersRow)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom({}, {}, zxserver::AuditoriumRows{20, 16, "Row"}));
    CPlace& place = *Program().App().GetPlace();
    const std::string url = scenario->Options().StartPlace();
    ASSERT_EQ(place.myself()->parent(), place.list1()) << Boxes();
    scenario->Server().Model()->addMember(url, RowId(3), "Mira", zxserver::ModelLocator::number(2));
    Settle();

    CLocateDlg* locate = OpenLocate();
    ASSERT_NE(locate, nullptr) << Boxes();
    ASSERT_TRUE(Search(*locate, "mira", 1)) << Boxes();
    char caption[32] = {};
    win::GetDlgItemText(locate->m_hWnd, CLocateDlg::kGoToPlace, caption, int(sizeof caption));
    EXPECT_STREQ(caption, "Join Row");
    EXPECT_EQ(locate->List().CellText(*locate->List().Member(0), CLocateList::kLocationColumn).rfind(" : Row 3"),
              locate->List().CellText(*locate->List().Member(0), CLocateList::kLocationColumn).size() - 8);
    win::SendMessage(win::GetDlgItem(locate->m_hWnd, CLocateDlg::kGoToPlace), win::BM_CLICK, 0, 0);
    EXPECT_EQ(CLocateDlg::Open(), nullptr) << "Go to Place closes Locate";
    ASSERT_TRUE(scenario->Until([&] {
        Settle();
        return place.myself()->parent() && place.myself()->parent()->id() == RowId(3);
    })) << scenario->Server().Model()->view("Runner");
    EXPECT_EQ(place.name(), url) << "the own place: no address opened";
}

// Go to Place for a member in a row of another place leaves the row to join in the place; the
// arrival asks to join it. The browser frame that opens the address is not built: the place
// navigates there itself here.
TEST_F(LocateEndToEndTest, ThePlaceJoinsTheRowLeftForItOnArrival)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom({}, {}, zxserver::AuditoriumRows{20, 16, "Row"}));
    CPlace& place = *Program().App().GetPlace();
    const std::string url = scenario->Options().StartPlace();
    const uint32_t row = RowId(4);
    scenario->Server().Model()->addMember(url, row, "Mira", zxserver::ModelLocator::number(2));
    Settle();
    place.m_rowToJoin = row;
    place.navigate(url, std::string());
    ASSERT_TRUE(scenario->Until([&] {
        Settle();
        return place.myself()->parent() && place.myself()->parent()->id() == row;
    })) << scenario->Server().Model()->view("Runner") << Boxes();
    EXPECT_EQ(place.m_rowToJoin, 0u);
}

TEST_F(LocateEndToEndTest, CommunityServersListsTheRunHomesServers)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    const std::string address = scenario->Options().address;
    ASSERT_FALSE(folder.write("home/zxserver.hst", "Run Community\t" + address + "\r\nSecond Community\t127.0.0.3\r\n")
                     .empty());
    std::vector<std::string> rows;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        const win::HWND list = win::GetDlgItem(shown.dialog, CServersDlg::kList);
        const int count = int(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            win::SendMessage(list, win::LB_SETCURSEL, win::WPARAM(row), 0);
            win::SendMessage(shown.dialog, win::WM_COMMAND, win::MAKEWPARAM(CServersDlg::kList, win::LBN_SELCHANGE),
                             win::LPARAM(list));
            char name[64] = {}, server[64] = {};
            win::GetDlgItemText(shown.dialog, CServersDlg::kNameEdit, name, int(sizeof name));
            win::GetDlgItemText(shown.dialog, CServersDlg::kAddressEdit, server, int(sizeof server));
            rows.push_back(std::string(name) + "|" + server);
        }
        shown.click(win::IDCANCEL);
    });
    Window()->SendMessage(win::WM_COMMAND, kCmdCommunityServers, 0);
    Settle();
    win::SetDialogScript(nullptr);
    EXPECT_EQ(rows, (std::vector<std::string>{"Second Community|127.0.0.3", "Run Community|" + address})) << Boxes();
}

// Connect on the list's second server, another loopback address on the same port: the program
// connects there and talks to it, and keeps the entry's name as the community's.
TEST_F(LocateEndToEndTest, ConnectTakesTheProgramToTheChosenServerUnderItsName)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    const std::string second = "127.0.0.3";
    zxtest::ParsedServerOptions parsed = zxtest::parseServerOptions(
        {"--address", second, "--port", std::to_string(scenario->Server().Port()), "--value", "1009=", "--value",
         "1019=0"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    zxserver::ServerConfig config = parsed.options->config;
    config.clock = [] { return win::clock::NowMs(); };
    config.logSink = [](const std::string&) {};
    zxtest::TestServer server(std::move(config));
    zxtest::PlaceServer places(server);
    ASSERT_TRUE(server.start()) << server.error();
    ASSERT_FALSE(folder.write("home/zxserver.hst", "Run Community\t" + scenario->Options().address +
                                                       "\r\nSecond Community\t" + second + "\r\n")
                     .empty());
    win::SetDialogScript([&](const win::DialogShown& shown) {
        const win::HWND list = win::GetDlgItem(shown.dialog, CServersDlg::kList);
        // The rows stand from Z to A: the second server's is the first.
        win::SendMessage(list, win::LB_SETCURSEL, 0, 0);
        win::SendMessage(shown.dialog, win::WM_COMMAND, win::MAKEWPARAM(CServersDlg::kList, win::LBN_SELCHANGE),
                         win::LPARAM(list));
        shown.click(CServersDlg::kConnect);
    });
    Window()->SendMessage(win::WM_COMMAND, kCmdCommunityServers, 0);
    win::SetDialogScript(nullptr);
    CRarozedApp& app = Program().App();
    EXPECT_EQ(app.GetServerHost(), second);
    EXPECT_EQ(app.m_signOn.serverTitle, "Second Community");
    EXPECT_TRUE(scenario->Until([&] {
        Advance(kStepMs);
        return server.connections() > 0 && server.frameCount(1) > 0;
    })) << Boxes();
    // The program ends while the server it talks to still runs: losing it would put a box up.
    EXPECT_EQ(scenario->Stop(), "");
    scenario.reset();
}

} // namespace
} // namespace locaterun

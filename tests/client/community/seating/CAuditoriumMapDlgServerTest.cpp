// The seat map over a real client place against the loopback test server, in an auditorium of
// 20 rows of 16 seats: what it asks for and sends, pinned as the server read it, and how the
// server's answers, refusals and moves lead it (the program's refusal and moved handlers are
// played by the test: ClearSelection on a refusal, Refresh on a move).

#include "client/community/seating/CAuditoriumLayout.h"
#include "client/community/seating/CAuditoriumMapDlg.h"
#include "client/community/seating/CRowsPanel.h"
#include "tests/client/community/seating/RecordingMapSite.h"
#include "tests/client/community/seating/SeatMapKit.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

// A client place that hands every row description of reply kind 21 to the open map, as the
// people list's reply hook does in the program.
class MapPlace : public placetest::TPlace
{
public:
    using TPlace::TPlace;
    void elementDescribed(uint32_t kind, const ZxElementData& d, bool forPlace, uint16_t c, uint32_t e) override
    {
        TPlace::elementDescribed(kind, d, forPlace, c, e);
        if (kind == CAuditoriumMapDlg::kRowDetailKind)
            if (CAuditoriumMapDlg* map = GetAuditoriumMapDlg())
                map->OnRowInfo(d);
    }
};

// The map that reads its row menu while it is open and closes it.
class ReadingMapDlg : public CAuditoriumMapDlg
{
public:
    static ReadingMapDlg* Make(seatmaptest::RecordingMapSite& site, CAuditoriumLayout& layout,
                               std::vector<std::string>& menus)
    {
        auto* map = new ReadingMapDlg(site, layout, menus);
        return MakeWindow(map) ? map : nullptr;
    }

protected:
    ReadingMapDlg(seatmaptest::RecordingMapSite& site, CAuditoriumLayout& layout, std::vector<std::string>& menus)
        : CAuditoriumMapDlg(site, layout, seatmaptest::CountingLooks()), m_menus(menus)
    {
    }
    void OnMenuShown(win::HMENU popup) override
    {
        std::string items;
        for (int i = 0; i < win::GetMenuItemCount(popup); ++i) {
            char text[64] = {};
            win::GetMenuString(popup, static_cast<win::UINT>(i), text, sizeof text, win::MF_BYPOSITION);
            const bool checked = win::GetMenuState(popup, static_cast<win::UINT>(i), win::MF_BYPOSITION) &
                                 win::MF_CHECKED;
            items += (items.empty() ? "" : " | ") + std::string(text) + (checked ? " [x]" : "");
        }
        m_menus.push_back(items);
        win::EndMenu();
    }

private:
    std::vector<std::string>& m_menus;
};

class CAuditoriumMapDlgServerTest : public placetest::ZxClnPlcServerTest
{
protected:
    void SetUp() override
    {
        ZxClnPlcServerTest::SetUp();
        win::test::RegisterClasses();
        win::wm::SetScreenSize(800, 600);
        model()->defineAuditorium("aud.htm", 8, {20, 16, "Row"});
    }
    void TearDown() override
    {
        CAuditoriumMapDlg::End();
        win::test::Pump();
        ZxClnPlcServerTest::TearDown();
    }

    // A client of that member type in the auditorium: on the stage or in the audience.
    placetest::Client& Enter(const std::string& name, uint16_t type, bool onStage)
    {
        clients.push_back(std::make_unique<placetest::Client>());
        placetest::Client& c = *clients.back();
        EXPECT_EQ(c.connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        EXPECT_TRUE(until([&] { return c.connector->connectedCount > 0; }));
        c.place = new MapPlace(&c.log);
        EXPECT_EQ(c.place->signOn(c.connector.get(), ZxMemberKey(name, 1, false), "hello", type, 1, 2), 0u);
        EXPECT_TRUE(until([&] { return c.place->signedOn(); })) << name;
        enter(c, onStage, "aud.htm");
        return c;
    }
    // Row k's id, as the place tells it.
    uint32_t Row(int k) const { return list1 + static_cast<uint32_t>(k); }
    // Eve in the audience with Sue in row 1 seat 2 and Bob in row 2 seat 5; the map open and
    // its rows' details arrived.
    placetest::Client& EveOpensTheMap()
    {
        placetest::Client& eve = Enter("Eve", 0x100, false);
        list1 = eve.place->list1()->id();
        model()->addMember("aud.htm", Row(1), "Sue", zxserver::ModelLocator::number(2));
        model()->addMember("aud.htm", Row(2), "Bob", zxserver::ModelLocator::number(5));
        site.place = eve.place;
        Open();
        return eve;
    }
    CAuditoriumMapDlg& Open()
    {
        menus.clear();
        EXPECT_TRUE(ReadingMapDlg::Make(site, layout, menus));
        CAuditoriumMapDlg* map = GetAuditoriumMapDlg();
        EXPECT_TRUE(map);
        EXPECT_TRUE(until([&] { return !map->IsBusy(); }));
        return *map;
    }
    CAuditoriumMapDlg& Map() { return *GetAuditoriumMapDlg(); }
    // The mouse at the cell's middle: seat -1 is the row's label (rows of the shown section).
    void Mouse(win::UINT message, int row, int seat)
    {
        const int x = seat < 0 ? 200 + 20 : 200 + 58 + 19 * seat + 9;
        const int y = 29 + 29 * row + 14;
        Map().SendMessage(message, 0, win::MAKELPARAM(x, y));
        pump->settle();
    }
    static std::string Frame(const std::string& text) { return hexText(hexBytes(text)); }
    static std::string Hex32(uint32_t v)
    {
        return hexText(std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)});
    }
    bool Heard(placetest::Client& c, const std::string& what)
    {
        return until([&] {
            for (const std::string& line : c.log.lines)
                if (line.find(what) != std::string::npos)
                    return true;
            return false;
        });
    }

    seatmaptest::SeatMapScreenTest::ResourceHolder resources;
    seatmaptest::RecordingMapSite site;
    CAuditoriumLayout layout;
    std::vector<std::string> menus;
    uint32_t list1 = 0;
};

TEST_F(CAuditoriumMapDlgServerTest, OpeningAsksForEveryShownRowAndWaitsForTheLastAnswer)
{
    placetest::Client& eve = Enter("Eve", 0x100, false);
    list1 = eve.place->list1()->id();
    model()->addMember("aud.htm", Row(1), "Sue", zxserver::ModelLocator::number(2));
    site.place = eve.place;
    ASSERT_TRUE(ReadingMapDlg::Make(site, layout, menus));
    CAuditoriumMapDlg& map = Map();
    EXPECT_TRUE(map.IsBusy());
    EXPECT_EQ(map.Outstanding(), 8);

    // Message 21: own id, kind 21, the place's id, 2 as 16 bits, 0, the row's id.
    ASSERT_TRUE(until([&] { return sentBy(1, "00 15").size() == 8; }));
    std::vector<std::string> expected;
    for (int k = 1; k <= 8; ++k)
        expected.push_back(Frame("00 15 00 | " + Hex32(model()->memberId("Eve")) + " | 00 00 00 15 | " +
                                 Hex32(eve.place->id()) + " | 00 02 | 00 00 00 00 | " + Hex32(Row(k))));
    EXPECT_EQ(sentBy(1, "00 15"), expected);

    ASSERT_TRUE(until([&] { return !map.IsBusy(); }));
    EXPECT_EQ(map.Outstanding(), 0);
    const CSectionRows& rows = *map.Panel().GetRows();
    ASSERT_EQ(rows.rows.size(), 8u);
    for (const auto& row : rows.rows)
        EXPECT_TRUE(row->IsLoaded()) << row->GetRow().label;
    EXPECT_EQ(rows.rows[0]->GetSeatCount(), 16);
    EXPECT_TRUE(rows.rows[0]->IsOccupied(1));
    EXPECT_EQ(rows.rows[0]->GetMember(1)->name(), "Sue");
    EXPECT_FALSE(rows.rows[0]->IsOccupied(0));
}

TEST_F(CAuditoriumMapDlgServerTest, SeatAndRowRequestsWaitForTheRefusalOrTheMove)
{
    placetest::Client& eve = EveOpensTheMap();
    const std::string me = Hex32(model()->memberId("Eve"));

    // Sue's seat: operation 7 with seat 2, which the server refuses.
    Mouse(win::WM_LBUTTONDBLCLK, 0, 1);
    ASSERT_TRUE(until([&] { return operationsSent(1, 7).size() == 1; }));
    EXPECT_EQ(operationsSent(1, 7)[0], Frame("00 0f 00 | 00 01 | " + me + " | 00 07 | " + Hex32(Row(1)) +
                                             " | 00 02 | 00 01"));
    EXPECT_TRUE(Map().IsRequestSent());
    ASSERT_TRUE(Heard(eve, "Eve moveRefused 310"));

    // Until the refusal reaches the map, clicks of either button do nothing.
    Mouse(win::WM_LBUTTONDBLCLK, 3, 6);
    Mouse(win::WM_RBUTTONDOWN, 0, 1);
    pump->settle();
    EXPECT_EQ(operationsSent(1, 7).size(), 1u);
    EXPECT_TRUE(site.menus.empty());
    // The program's refusal handler puts the status picture back and clears the map's request.
    site.status.state = 2;
    Map().ClearSelection();
    EXPECT_FALSE(Map().IsRequestSent());

    // A free seat: operation 7 with its number; the move closes the map.
    Mouse(win::WM_LBUTTONDBLCLK, 3, 6);
    ASSERT_TRUE(until([&] { return operationsSent(1, 7).size() == 2; }));
    EXPECT_EQ(operationsSent(1, 7)[1], Frame("00 0f 00 | 00 01 | " + me + " | 00 07 | " + Hex32(Row(4)) +
                                             " | 00 07 | 00 01"));
    ASSERT_TRUE(Heard(eve, "Eve moved"));
    ASSERT_TRUE(GetAuditoriumMapDlg());
    Map().Refresh();
    pump->settle();
    EXPECT_EQ(GetAuditoriumMapDlg(), nullptr);
    EXPECT_NE(model()->view("Eve").find("Row 4#" + std::to_string(Row(4)) + ":207{Eve#"), std::string::npos)
        << model()->view("Eve");

    // Seated in row 4 seat 7 (and placed again): the own seat and the own row's label select nothing, another
    // seat of the row does.
    site.status.state = 2;
    Open();
    Mouse(win::WM_LBUTTONDOWN, 3, 6);
    Mouse(win::WM_LBUTTONDOWN, 3, -1);
    EXPECT_EQ(Map().Panel().GetSelection().x, -1);
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(Map().m_hWnd, CAuditoriumMapDlg::kChoose)));
    Mouse(win::WM_LBUTTONDOWN, 3, 8);
    EXPECT_EQ(Map().Panel().GetSelection().x, 3);
    EXPECT_EQ(Map().Panel().GetSelection().y, 8);
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(Map().m_hWnd, CAuditoriumMapDlg::kChoose)));
    EXPECT_EQ(community_test::ItemText(Map().m_hWnd, CAuditoriumMapDlg::kChoose), "Choose this &Seat");
    Mouse(win::WM_LBUTTONDOWN, 6, -1);
    EXPECT_EQ(community_test::ItemText(Map().m_hWnd, CAuditoriumMapDlg::kChoose), "Choose this &Row");
    Map().Refresh();
    EXPECT_TRUE(GetAuditoriumMapDlg()) << "no request sent: a move elsewhere leaves the map open";

    // A row's label: operation 6 with a number locator 0 (kind 1, number 0), any seat of row 5.
    eve.log.lines.clear();
    Mouse(win::WM_LBUTTONDBLCLK, 4, -1);
    ASSERT_TRUE(until([&] { return operationsSent(1, 6).size() == 1; }));
    EXPECT_EQ(operationsSent(1, 6)[0], Frame("00 0f 00 | 00 01 | " + me + " | 00 06 | " + Hex32(Row(5)) +
                                             " | 01 00 00 | 00 01 | 00"));
    ASSERT_TRUE(Heard(eve, "Eve moved"));
    Map().Refresh();
    pump->settle();
    EXPECT_EQ(GetAuditoriumMapDlg(), nullptr);
}

TEST_F(CAuditoriumMapDlgServerTest, AnInactiveStatusPictureSendsNothing)
{
    EveOpensTheMap();
    site.status.state = 0;
    Mouse(win::WM_LBUTTONDBLCLK, 3, 6);
    pump->settle();
    EXPECT_TRUE(operationsSent(1, 7).empty());
    EXPECT_FALSE(Map().IsRequestSent());
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(Map().m_hWnd, CAuditoriumMapDlg::kChoose)));

    site.status.state = 2;
    Mouse(win::WM_LBUTTONDBLCLK, 3, 6);
    ASSERT_TRUE(until([&] { return operationsSent(1, 7).size() == 1; }));
    EXPECT_EQ(site.status.set, std::vector<uint32_t>{0}) << "waiting for the move";
}

TEST_F(CAuditoriumMapDlgServerTest, SpeakLoudListsAndUnlistsRowsAndAnnouncesOnlyAllowing)
{
    placetest::Client& al = Enter("Al", 0x111, true);
    list1 = al.place->list1()->id();
    site.place = al.place;
    Open();
    const auto speakingRows = [&]() -> std::string {
        const ZxAttribute* a = al.place->list0()->info()->findAttribute(22);
        return a ? "'" + a->text + "'" : "none";
    };
    // Each toggle reads the list as the place holds it: the next waits for the server's word.
    const auto toggle = [&](int row, const std::string& expected) {
        Mouse(win::WM_RBUTTONDOWN, row, -1);
        Map().SendMessage(win::WM_COMMAND, CAuditoriumMapDlg::kCmdSpeakLoud, 0);
        EXPECT_TRUE(until([&] { return speakingRows() == expected; })) << speakingRows() << " for " << expected;
    };
    const std::string r1 = std::to_string(Row(1)), r3 = std::to_string(Row(3));
    toggle(0, "' " + r1 + " '");
    toggle(2, "' " + r1 + "  " + r3 + " '");
    toggle(0, "' " + r3 + " '");
    toggle(2, "none");
    EXPECT_EQ(menus, (std::vector<std::string>{"Join Row | Speak Loud", "Join Row | Speak Loud",
                                               "Join Row | Speak Loud [x]", "Join Row | Speak Loud [x]"}));

    // At the server: stored and taken away (operations 19 and 20), two lines said.
    ASSERT_TRUE(until([&] { return operationsSent(1, 20).size() == 1; }));
    EXPECT_EQ(operationsSent(1, 19).size(), 3u);
    const auto said = operationsSent(1, 17);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find(hexText("Row 1 is now able to speak to the auditorium.")), std::string::npos);
    EXPECT_NE(said[1].find(hexText("Row 3 is now able to speak to the auditorium.")), std::string::npos);
}

TEST_F(CAuditoriumMapDlgServerTest, TheRowMenuOfAnAudienceMemberAndTheMemberMenuOfAnOccupant)
{
    placetest::Client& eve = EveOpensTheMap();
    Mouse(win::WM_RBUTTONDOWN, 0, -1);
    EXPECT_EQ(menus, std::vector<std::string>{"Join Row"}) << "no Speak Loud in the audience";
    Mouse(win::WM_RBUTTONDOWN, 0, 1);
    Mouse(win::WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(site.menus, std::vector<std::string>{"Sue other row"}) << "a free seat has no menu";

    // Join Row from the menu: any seat in row 2, Bob's row; there Bob is in the own row.
    Mouse(win::WM_RBUTTONDOWN, 1, -1);
    Map().SendMessage(win::WM_COMMAND, CAuditoriumMapDlg::kCmdLeaveOrJoinRow, 0);
    ASSERT_TRUE(until([&] { return operationsSent(1, 6).size() == 1; }));
    ASSERT_TRUE(Heard(eve, "Eve moved"));
    Map().Refresh();
    pump->settle();
    Open();
    Mouse(win::WM_RBUTTONDOWN, 1, 4);
    Mouse(win::WM_RBUTTONDOWN, 1, -1);
    EXPECT_EQ(site.menus, (std::vector<std::string>{"Sue other row", "Bob own row"}));
    EXPECT_EQ(menus.back(), "&Leave Row");
    Map().SendMessage(win::WM_COMMAND, CAuditoriumMapDlg::kCmdLeaveOrJoinRow, 0);
    EXPECT_EQ(site.repositions, 1);
}

TEST_F(CAuditoriumMapDlgServerTest, LocateCancelResizeAndTheResetAtAnyTime)
{
    EveOpensTheMap();
    win::SetWindowPos(Map().m_hWnd, nullptr, 0, 0, 300, 200, win::SWP_NOMOVE | win::SWP_NOZORDER);
    win::RECT window;
    win::GetWindowRect(Map().m_hWnd, &window);
    EXPECT_EQ(window.right - window.left, CAuditoriumMapDlg::kWidth);
    EXPECT_EQ(window.bottom - window.top, CAuditoriumMapDlg::kHeight);

    Map().SendMessage(win::WM_COMMAND, CAuditoriumMapDlg::kLocate, 0);
    pump->settle();
    EXPECT_EQ(site.posted, std::vector<unsigned>{CAuditoriumMapDlg::kCmdLocate});
    EXPECT_EQ(GetAuditoriumMapDlg(), nullptr);

    // The auditorium reset closes a map that still waits for its rows.
    ASSERT_TRUE(ReadingMapDlg::Make(site, layout, menus));
    EXPECT_TRUE(Map().IsBusy());
    CAuditoriumMapDlg::End();
    EXPECT_EQ(GetAuditoriumMapDlg(), nullptr);
    pump->settle();

    Open();
    Map().SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
    EXPECT_EQ(GetAuditoriumMapDlg(), nullptr);
    EXPECT_EQ(site.windows, 0) << "every map left the window list";
}

} // namespace

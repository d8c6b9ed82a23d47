// The people area beside the room in the running program, headless, with the test server and
// member programs: the list shows who chats here, a member's coming and going changes its rows
// and the room's count on the screen and writes the entered and left lines, the observers folder
// asks the server for the people outside the room, and MESSAGE opens the selected member's
// instant-message window. In an auditorium the host's client says what an audience member
// whispers only while the host lets that member speak.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/community/im/CImDlg.h"
#include "client/community/memberwindows/CMemberWindows.h"
#include "client/community/people/CPeoplePage.h"
#include "client/community/people/PeopleButtons.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "server/place/DataBlock.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/ScreenChecks.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"
#include "widgets/CSkinButtonWnd.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace peoplerun {
namespace {

using namespace firstscreen;
using win::present::HeadlessPresenter;

// What the people page of the program shows and how a member reaches it: its rows as
// "<two spaces a level below the headers>text" (headers unpadded), a click or double click on a
// row, the picture of the people area.
class PeopleArea
{
public:
    explicit PeopleArea(FirstScreenScenario& scenario) : m_scenario(scenario) {}

    ProgramPeople& People() { return m_scenario.Program().Program().People(); }
    CPeoplePage* Page() { return People().Page(); }
    CPeopleList& List() { return Page()->List(); }

    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        if (!Page() || !Page()->HasList())
            return rows;
        // A row width of 0 leaves the headers as they are, without the "_" that fills the row.
        for (const CIconListItem* item : List().GetRows())
            rows.push_back(std::string(size_t(2 * (item->level - 1)), ' ') +
                           List().LookOf(item, 0, [](const std::string& s) { return int(s.size()); }).text);
        return rows;
    }
    int RowOf(const std::string& row)
    {
        const std::vector<std::string> rows = Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == row)
                return int(i);
        return -1;
    }
    // The middle of the row's text on the screen.
    win::POINT RowPoint(int row)
    {
        const CIconListWnd& list = List().list;
        win::POINT at{list.margin + 60,
                      list.margin + (row - list.GetTopRow()) * list.GetRowHeight() + list.GetRowHeight() / 2};
        win::ClientToScreen(list.m_hWnd, &at);
        return at;
    }
    // The room's header row as the screen shows it now, pixel by pixel; empty when it is not
    // listed.
    std::vector<uint32_t> RoomHeaderPixels()
    {
        int index = -1;
        const std::vector<std::string> rows = Rows();
        for (size_t i = 0; i < rows.size() && index < 0; ++i)
            if (rows[i].starts_with("_Chatting here: "))
                index = int(i);
        if (index < 0)
            return {};
        const CIconListWnd& list = List().list;
        win::RECT client{};
        list.GetClientRect(&client);
        win::POINT at{list.margin, list.margin + (index - list.GetTopRow()) * list.GetRowHeight()};
        win::ClientToScreen(list.m_hWnd, &at);
        const ScreenPixels screen = HeadlessScreen();
        std::vector<uint32_t> pixels;
        for (int y = at.y; y < at.y + list.GetRowHeight(); ++y)
            for (int x = at.x; x < at.x + client.right - 2 * list.margin; ++x)
                pixels.push_back(screen.at(x, y));
        return pixels;
    }
    void ClickRow(const std::string& row)
    {
        const int index = RowOf(row);
        ASSERT_GE(index, 0) << row;
        HeadlessPresenter::Click(RowPoint(index));
        m_scenario.Program().PumpFor(50, m_scenario.Options().virtualStepMs);
        ASSERT_EQ(List().list.GetSelectedIndex(), index) << row;
    }
    void DoubleClickRow(const std::string& row)
    {
        const int index = RowOf(row);
        ASSERT_GE(index, 0) << row;
        HeadlessPresenter::DoubleClick(RowPoint(index));
        m_scenario.Program().PumpFor(50, m_scenario.Options().virtualStepMs);
    }
    void ClickButton(win::UINT command)
    {
        CSkinButtonWnd* button = Page()->Button(command);
        ASSERT_TRUE(button && button->m_hWnd);
        win::RECT r{};
        button->GetWindowRect(&r);
        HeadlessPresenter::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        m_scenario.Program().PumpFor(50, m_scenario.Options().virtualStepMs);
    }
    // The people manager's frame (the page, and the tool bar when one stands above it) beside the
    // test program, for a look.
    void Shoot(const std::string& name)
    {
        m_scenario.Program().PumpFor(100, m_scenario.Options().virtualStepMs);
        CPplManager* manager = People().Manager();
        ASSERT_NE(manager, nullptr);
        win::RECT area{};
        manager->GetWindowRect(&area);
        EXPECT_TRUE(
            HeadlessPresenter::SaveScreenPng(std::string(ZX_TEST_OUTPUT) + "/" + name + ".png", &area));
    }

private:
    FirstScreenScenario& m_scenario;
};

bool Holds(CChatInputPage& page, const std::string& text)
{
    for (const CTranscriptLine& line : page.transcript.Model().Lines())
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Numbers as the wire writes them, in hex.
std::string Hex16(size_t v)
{
    return zxserver::hexText(std::string{char(v >> 8), char(v)});
}
std::string Hex32(uint32_t v)
{
    return zxserver::hexText(std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)});
}

// The rows of the room with the client, Mira and Teo.
const std::vector<std::string> kRoomOfThree{"_Observing", "  Observers", "_Chatting here: 3",
                                            "  Mira",     "  Runner",    "  Teo"};

class PeopleEndToEndTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (scenario) {
            third.Stop();
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
    }

    // The program in the start place's room with the first members of kMembers, entered and left
    // lines on.
    void Start(int members)
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = members;
        options.settings = {{"Settings", "ShowEnterLeave", "1"}};
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "") << Boxes();
        area = std::make_unique<PeopleArea>(*scenario);
        ASSERT_NE(area->Page(), nullptr) << "the chat window's people manager holds the page";
    }
    std::string Boxes()
    {
        std::string text;
        for (const std::string& box : scenario->Program().Boxes())
            text += "\n  box " + box;
        return text;
    }
    CPlace& Place() { return *scenario->Program().App().GetPlace(); }
    bool RowsAre(const std::vector<std::string>& rows)
    {
        return scenario->Until([&] { return area->Rows() == rows; });
    }

    win::test::TempFolder folder{"people"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::unique_ptr<PeopleArea> area;
    MemberProcess third;
};

TEST_F(PeopleEndToEndTest, ListsTheClientAndTwoMembersAndMessageOpensTheSelectedMembersWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start(2));
    ASSERT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
    // The own row is drawn in the own colour, the others as the list chose.
    const CIconListItem* own = area->List().GetRows()[size_t(area->RowOf("  Runner"))];
    EXPECT_EQ(area->List().LookOf(own, 0, [](const std::string& s) { return int(s.size()); }).icon,
              CPeopleList::kBitmapOwnMember);

    ASSERT_NO_FATAL_FAILURE(area->ClickRow("  Mira"));
    const uint32_t miraId = scenario->MemberElement(0)->id();
    ASSERT_NE(miraId, 0u);
    EXPECT_EQ(area->Page()->Button(kPeopleMessageButton)->GetState(), CSkinButtonWnd::kNormal);
    area->Shoot("people-room");

    CMemberWindows& windows = scenario->Program().Program().MemberWindows().Registry();
    EXPECT_EQ(windows.GetImWindow(miraId), nullptr);
    ASSERT_NO_FATAL_FAILURE(area->ClickButton(kPeopleMessageButton));
    CImDlg* im = windows.GetImWindow(miraId);
    ASSERT_NE(im, nullptr) << Boxes();
    EXPECT_EQ(im->recipient, "Mira");
    EXPECT_TRUE(im->IsWindowVisible());
}

// The member drags its own avatar onto Mira's, as members start a one-on-one: the room keeps
// listing all three, the two under their pair's row, and the pair's tab opens; its menu (a right
// click on the tab, then the item's letter) ends the pair, both back in the room's list.
TEST_F(PeopleEndToEndTest, AOneOnOneKeepsBothListedAndEndsFromItsTabsMenu)
{
    ASSERT_NO_FATAL_FAILURE(Start(2));
    ASSERT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
    ZxMember* me = Place().myself();
    ZxMember* mira = scenario->MemberElement(0);
    ASSERT_TRUE(me && mira);
    const auto middleOf = [](const ZxElement* element) {
        win::RECT r{};
        if (CMemberWnd* window = CMemberWnd::WindowOf(element))
            window->GetWindowRect(&r);
        return win::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    HeadlessPresenter::Drag(middleOf(me), middleOf(mira));
    ASSERT_TRUE(scenario->Until([&] {
        return me->parent() && me->parent()->type() == kPairGroupType && mira->parent() == me->parent();
    })) << "the drop started no one-on-one" << Boxes();
    const uint32_t pair = me->parent()->id();

    // The pair's row takes the place of the two rows, the room still counts three, and opening
    // the row (a double click) lists both under it.
    const std::string pairRow = "  Mira, Runner";
    ASSERT_TRUE(RowsAre({"_Observing", "  Observers", "_Chatting here: 3", pairRow, "  Teo"}))
        << testing::PrintToString(area->Rows());
    // The pointer comes over to the list before the double click, as the member's hand brings it
    // (the own avatar under the pointer after the drop holds the mouse until the pointer leaves).
    HeadlessPresenter::MoveMouse(area->RowPoint(area->RowOf(pairRow)));
    scenario->Program().PumpFor(200);
    ASSERT_NO_FATAL_FAILURE(area->DoubleClickRow(pairRow));
    ASSERT_TRUE(RowsAre({"_Observing", "  Observers", "_Chatting here: 3", pairRow, "    Mira", "    Runner", "  Teo"}))
        << testing::PrintToString(area->Rows());
    area->Shoot("people-one-on-one");

    CChatTabHost* host = scenario->Program().Program().ChatWindow().TabHost();
    ASSERT_NE(host, nullptr);
    const int tab = host->IndexOfPage(host->FindPageByMemberId(pair));
    ASSERT_GE(tab, 0) << "the pair has no tab";
    win::RECT tabRect{};
    host->GetTabScreenRect(tabRect, tab);
    ASSERT_LT(tabRect.left, tabRect.right);
    // The menu reads the item's letter; Escape closes it when nothing took the letter.
    const win::POINT onTab{(tabRect.left + tabRect.right) / 2, (tabRect.top + tabRect.bottom) / 2};
    HeadlessPresenter::MoveMouse(onTab);
    scenario->Program().PumpFor(200);
    HeadlessPresenter::Click(onTab, win::wm::MouseButton::Right);
    HeadlessPresenter::KeyPress('L');
    HeadlessPresenter::KeyPress(win::VK_ESCAPE);
    EXPECT_TRUE(scenario->Until([&] { return me->parent() == Place().list0() && mira->parent() == Place().list0(); }))
        << "the one-on-one goes on after its tab's menu";
    EXPECT_TRUE(scenario->Until([&] { return host->FindPageByMemberId(pair) == nullptr; })) << "its tab stayed";
    EXPECT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
    area->Shoot("people-after-one-on-one");
}

TEST_F(PeopleEndToEndTest, AThirdMemberComingAndGoingChangesItsRowAndWritesTheLines)
{
    ASSERT_NO_FATAL_FAILURE(Start(2));
    ASSERT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
    CChatInputPage* room = scenario->RoomPage();
    ASSERT_NE(room, nullptr);

    MemberSettings ada;
    ada.address = scenario->Options().address;
    ada.port = scenario->Server().Port();
    ada.nickname = "Ada";
    ada.place = scenario->Options().StartPlace();
    ada.x = 5000;
    ada.y = 3000;
    ASSERT_TRUE(third.Start(ada, folder.path() + "/member-Ada.out"));
    EXPECT_TRUE(
        RowsAre({"_Observing", "  Observers", "_Chatting here: 4", "  Ada", "  Mira", "  Runner", "  Teo"}))
        << testing::PrintToString(area->Rows()) << third.Output();
    ASSERT_TRUE(scenario->Until([&] { return Holds(*room, "[ Ada entered the room @ "); }));
    EXPECT_FALSE(Holds(*room, "[ Ada left the room"));

    EXPECT_EQ(third.Stop(), 0);
    EXPECT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
    EXPECT_TRUE(scenario->Until([&] { return Holds(*room, "[ Ada left the room @ "); }));
}

// The header's count is drawn from the room's member count, which drops only once the leaving
// member is out of the tree: the screen must show it, whether the member left or its connection
// dropped.
TEST_F(PeopleEndToEndTest, TheRoomsHeaderOnScreenCountsDownWhenAMemberLeavesOrDrops)
{
    ASSERT_NO_FATAL_FAILURE(Start(2));
    ASSERT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
    scenario->Program().PumpFor(100, scenario->Options().virtualStepMs);
    const std::vector<uint32_t> ofThree = area->RoomHeaderPixels();
    ASSERT_FALSE(ofThree.empty());

    struct Road
    {
        const char* nickname;
        bool drops;
    };
    for (const Road road : {Road{"Ada", false}, Road{"Bea", true}}) {
        SCOPED_TRACE(road.drops ? "the connection drops" : "the member leaves");
        MemberSettings settings;
        settings.address = scenario->Options().address;
        settings.port = scenario->Server().Port();
        settings.nickname = road.nickname;
        settings.place = scenario->Options().StartPlace();
        settings.x = 5000;
        settings.y = 3000;
        ASSERT_TRUE(third.Start(settings, folder.path() + "/member-" + road.nickname + ".out"));
        ASSERT_TRUE(RowsAre({"_Observing", "  Observers", "_Chatting here: 4",
                             std::string("  ") + road.nickname, "  Mira", "  Runner", "  Teo"}))
            << testing::PrintToString(area->Rows()) << third.Output();
        ASSERT_TRUE(scenario->Until([&] { return area->RoomHeaderPixels() != ofThree; }))
            << "the header shows the fourth person";

        if (road.drops)
            third.Drop();
        else
            EXPECT_EQ(third.Stop(), 0);
        ASSERT_TRUE(RowsAre(kRoomOfThree)) << testing::PrintToString(area->Rows());
        EXPECT_TRUE(scenario->Until([&] { return area->RoomHeaderPixels() == ofThree; }))
            << "the row is gone but the header on the screen still counts it";
        area->Shoot(std::string("people-after-") + road.nickname);
    }
}

// A member the test puts outside the room, whom the client in the room does not see until it
// asks: the folder's double click sends message 21 for the place's second container, and the
// answer lists her under the folder.
TEST_F(PeopleEndToEndTest, ObserversFolderAsksTheServerAndListsTheMemberOutsideTheRoom)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    const uint32_t corridor = Place().list1()->id();
    scenario->Server().Model()->addMember(scenario->Options().StartPlace(), corridor, "Uma");
    ASSERT_TRUE(RowsAre({"_Observing", "  Observers", "_Chatting here: 1", "  Runner"}))
        << testing::PrintToString(area->Rows());

    ASSERT_NO_FATAL_FAILURE(area->DoubleClickRow("  Observers"));
    EXPECT_TRUE(RowsAre({"_Observing", "  Observers", "    Uma", "_Chatting here: 1", "  Runner"}))
        << testing::PrintToString(area->Rows());
    EXPECT_TRUE(area->List().list.IsWindowEnabled()) << "the answer enables the list again";
    EXPECT_FALSE(area->List().observersRequested);

    // Message 21 as the library writes it: own id, 0, the place's id, 0 as 16 bits, 0, the
    // second container's id.
    const std::vector<std::string> requests = scenario->Server().FramesOf("Runner", "00 15 00");
    EXPECT_EQ(requests,
              std::vector<std::string>{"00 15 00 " + Hex32(Place().myself()->id()) + " 00 00 00 00 " +
                                       Hex32(Place().id()) + " 00 00 00 00 00 00 " + Hex32(corridor)});
}

// A person as the server describes one: the people page's member commands act on such a node.
class Described : public ZxElementData
{
public:
    Described(uint32_t id, const std::string& name)
    {
        m_id = id;
        m_type = 0x100;
        m_name = name;
        m_network = 1;
    }
};

constexpr uint16_t kHostType = 0x111;

// The program as the host on an auditorium's stage, on the virtual clock (control whispers closer
// than a second apart are dropped as a flood), with Eve, whom the server plays, in the audience.
class PeopleStageEndToEndTest : public VirtualClockRoomTest
{
protected:
    void SetUp() override
    {
        VirtualClockRoomTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartInRoom(
            {}, [](zxserver::PlaceModel& model) { model.setMemberType("Runner", kHostType); },
            zxserver::AuditoriumRows{2, 10, "Row"}));
        area = std::make_unique<PeopleArea>(*scenario);
        ASSERT_NE(area->Page(), nullptr);
        CPlace& place = *Program().App().GetPlace();
        ASSERT_EQ(place.myself()->parent(), place.list0()) << "on the stage";
        eveId =
            scenario->Server().Model()->addMember(scenario->Options().StartPlace(), place.list1()->id() + 1,
                                                  "Eve", zxserver::ModelLocator::number(1));
    }
    // The audience member whispers the host a line for the auditorium; a second later, so that
    // no flood guard drops it.
    void EveWhispers(const std::string& text)
    {
        Advance(1000);
        ASSERT_TRUE(
            scenario->Server().Model()->whisperFrom("Eve", "Runner", text, zxserver::controlBlock(20), "Eve"));
        Settle();
    }
    // Speak Loud from the people page's member menu, on Eve as the seat map describes her.
    void SpeakLoud()
    {
        area->Page()->context.Set(std::make_unique<CPeopleNode>(Described(eveId, "Eve"), "Eve", nullptr));
        area->Page()->SendMessage(win::WM_COMMAND, kCmdMemberSpeakLoud, 0);
        Settle();
    }
    // The host's client said Eve's line to the place: place operation 17 (say) on the place, kind
    // 5, with an empty block, as the server read it.
    bool Said(const std::string& text)
    {
        CPlace& place = *Program().App().GetPlace();
        const std::string line = "Eve says: " + text;
        const std::string frame = zxserver::hexText(zxserver::hexBytes(
            "00 0f 00 | 00 01 | " + Hex32(place.myself()->id()) + " | 00 11 | " + Hex32(place.id()) +
            " | 00 05 | " + Hex16(line.size()) + " '" + line + "' | 00 00 00 00"));
        for (const std::string& sent : scenario->Server().FramesOf("Runner", "00 0f 00"))
            if (sent == frame)
                return true;
        return false;
    }

    std::unique_ptr<PeopleArea> area;
    uint32_t eveId = 0;
};

TEST_F(PeopleStageEndToEndTest, AnAudienceMembersWhisperIsSaidOnlyWhileTheHostLetsHerSpeak)
{
    ASSERT_NO_FATAL_FAILURE(EveWhispers("before"));
    ASSERT_NO_FATAL_FAILURE(SpeakLoud());
    EXPECT_TRUE(area->People().IsAllowedToChat(eveId, "Eve"));
    ASSERT_NO_FATAL_FAILURE(EveWhispers("allowed"));
    ASSERT_TRUE(scenario->Until([&] { return Said("allowed"); })) << Boxes();
    // Whispers arrive in order: the first was taken, and dropped, before the second.
    EXPECT_FALSE(Said("before"));

    ASSERT_NO_FATAL_FAILURE(SpeakLoud());
    EXPECT_FALSE(area->People().IsAllowedToChat(eveId, "Eve"));
    ASSERT_NO_FATAL_FAILURE(EveWhispers("withdrawn"));
    ASSERT_NO_FATAL_FAILURE(SpeakLoud());
    ASSERT_NO_FATAL_FAILURE(EveWhispers("allowed again"));
    ASSERT_TRUE(scenario->Until([&] { return Said("allowed again"); })) << Boxes();
    EXPECT_FALSE(Said("withdrawn"));
}

// The page in an auditorium: tool bar 1 above it, the audience and stage headers, the host's own
// row selected.
TEST_F(PeopleStageEndToEndTest, PageStandsUnderToolBarOneWithTheStageHeaders)
{
    CPplManager* manager = area->People().Manager();
    ASSERT_NE(manager->GetToolBar(), nullptr);
    win::RECT bar{}, page{};
    manager->GetToolBar()->GetWindowRect(&bar);
    area->Page()->GetWindowRect(&page);
    EXPECT_LE(bar.bottom, page.top) << "the page stands under the bar";
    EXPECT_EQ(area->Rows(), (std::vector<std::string>{"_Audience", "_Stage: 1", "  Runner"}));
    ASSERT_NO_FATAL_FAILURE(area->ClickRow("  Runner"));
    area->Shoot("people-auditorium");
}

} // namespace
} // namespace peoplerun

#pragma once
// The room view's member and group objects under the real application and client place, against
// the loopback test server: the place's factories make them, the server's operations reach them,
// and every window and neighbour they call records on one ordered log. A scenario can run twice:
// with the recording window fakes alone, and with the real avatar windows over a view behind the
// same recording, where the log must come out the same and every element's window must stand in
// its group's window or the view after each step.

#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/AvatarElementWindows.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/groups/RoomElements.h"
#include "client/room/groups/RoomGroupCalls.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/place/ModelNode.h"
#include "server/place/PlaceOpcode.h"
#include "server/place/TypeWord.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/avatars/AvatarStage.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace roomservertest {

using coretest::CoreServerTest;
using coretest::HexU32;
using zxserver::WireWriter;

// The settings, game host and the rest stay recorded; the picture fetch and the kind of place are
// the real place's.
class FetchingMemberPlace : public membertest::FakeMemberPlace
{
public:
    explicit FetchingMemberPlace(membertest::EffectLog& log) : FakeMemberPlace(log), m_log(log) {}
    bool IsAuditoriumPlace() override { return place && ::IsAuditoriumPlace(place); }
    int PictureFetchFlag() override { return place ? place->PictureFetchFlag() : 1; }
    void SetPictureFetchFlag(int flag) override
    {
        m_log.note("fetchFlag " + std::to_string(flag));
        if (place)
            place->SetPictureFetchFlag(flag);
    }
    void RequestNextPicture() override
    {
        m_log.note("nextPicture");
        if (place)
            place->RequestNextPicture();
    }

    CPlace* place = nullptr;

private:
    membertest::EffectLog& m_log;
};

// The windows the member and group objects make.
enum class ElementWindows
{
    Fakes, // the recording fakes alone
    Real,  // the avatar windows over a view, behind the same recording
};

inline std::string ElementWindowsName(const testing::TestParamInfo<ElementWindows>& info)
{
    return info.param == ElementWindows::Real ? "RealWindows" : "WindowFakes";
}

class RoomElementsServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        if (realWindowsBehind)
            UseRealWindows();
        // The local member is made by the element side before the connection comes up, as the
        // application's start-up makes it.
        elements =
            std::make_unique<RoomElements>(MemberNeighbours{MemberWindowsInUse(), room.chat, room.notices,
                                                            room.notices, fetching, groupCalls, room.chat},
                                           GroupNeighboursInUse());
        UsePlaceElements(*elements);
        app->SetPlace(
            new CPlace(elements->CreateMember(), elements->CreateGroup(GroupKind::Room), new ZxGroup()));
        fetching.myPlace = [this]() -> ZxElement* { return Place().myself()->parent(); };
        fetching.place = &Place();

        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        app->SetStoredNickname("Rolf");
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        fakes.quiet.push_back("TakeReturnToDefaultMark");
    }

    void TearDown() override
    {
        fetching.place = nullptr;
        CoreServerTest::TearDown();
        EXPECT_EQ(room.windows.live(), 0u) << "member windows left alive";
        EXPECT_TRUE(groups.liveWindows.empty()) << "group windows left alive";
        if (stage) {
            EXPECT_EQ(win::GetWindow(stage->viewWnd.m_hWnd, win::GW_CHILD), nullptr)
                << "windows left in the view";
            stage->Tear();
        }
    }

    // The chat window with the place's view and the resource library, then the real windows
    // behind the recording ones.
    void UseRealWindows()
    {
        resources = std::make_unique<roomtest::ZxResSource>();
        win::RegisterControlClasses();
        stage = std::make_unique<roomtest::AvatarStage>();
        stage->Build();
        real = std::make_unique<AvatarElementWindows>(stage->WindowSites());
        room.windows.real = real.get();
        groups.realWindows = real.get();
    }

    // Every element in the room container has its window, in the window of its group or in the
    // view.
    void ExpectWindowsFollowTheirElements(const ZxGroup& container, win::HWND parent)
    {
        for (TmblListIter it = container.children().first(); !it.atEnd(); it.next()) {
            const auto* element = static_cast<const ZxElement*>(it.item());
            CMemberWnd* wnd = CMemberWnd::WindowOf(element);
            if (!wnd || !wnd->m_hWnd) {
                ADD_FAILURE() << membertest::nameOf(element) << " has no window";
                continue;
            }
            EXPECT_EQ(win::GetParent(wnd->m_hWnd), parent) << membertest::nameOf(element);
            if (const ZxGroup* group = element->asGroup())
                ExpectWindowsFollowTheirElements(*group, wnd->m_hWnd);
        }
    }

    // ---- the windows the member and group objects make: the recording fakes, unless a test
    // brings the avatar windows of the room view ----
    virtual IMemberWindows& MemberWindowsInUse() { return room.windows; }
    virtual GroupNeighbours GroupNeighboursInUse() { return groups.neighbours(); }

    auto Model() { return places->model(); }

    // Signs on and enters the place; the effects of signing on are dropped.
    void Enter(const std::string& url = "room.htm")
    {
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
        room.log.take();
        Place().navigate(url, "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        pump->settle();
        RunPosted();
    }

    // The effects since the last take, once the server has nothing more to say.
    std::string Effects()
    {
        pump->settle();
        RunPosted();
        if (real && Place().list0())
            ExpectWindowsFollowTheirElements(*Place().list0(), stage->viewWnd.m_hWnd);
        return room.log.take();
    }

    // The place operations the client sent for that element and opcode, as hex from the
    // element id on.
    std::vector<std::string> SentOperations(uint32_t element, uint16_t opcode)
    {
        return CoreServerTest::SentOperations(Model()->connectionOf("Rolf"), element, opcode);
    }

    // The room, then what the client holds of list1, as the model describes the client's view.
    std::string ClientView()
    {
        std::string out = placetest::describe(Place().list0()) + " | ";
        const char* gap = "";
        for (TmblListIter it = Place().list1()->children().first(); !it.atEnd(); it.next()) {
            out += gap + placetest::describe(static_cast<const ZxElement*>(it.item()));
            gap = " ";
        }
        return out;
    }

    membertest::FakeMemberNeighbours room;
    FetchingMemberPlace fetching{room.log};
    grouptest::RecordingGroupNeighbours groups{room.log};
    RoomGroupCalls groupCalls;
    std::unique_ptr<RoomElements> elements;

    // Set before SetUp: the real avatar windows stand behind the recording ones.
    bool realWindowsBehind = false;
    std::unique_ptr<AvatarElementWindows> real;
    std::unique_ptr<roomtest::ZxResSource> resources;
    std::unique_ptr<roomtest::AvatarStage> stage;
};

// Each scenario twice: with the window fakes alone and with the real windows behind them.
class RoomElementsScenarioTest : public RoomElementsServerTest,
                                 public testing::WithParamInterface<ElementWindows>
{
protected:
    void SetUp() override
    {
        realWindowsBehind = GetParam() == ElementWindows::Real;
        RoomElementsServerTest::SetUp();
        // The scenarios start with the saved position taken: the first entry lands where the
        // settings say, not spread (the own window is made with its saved position pending).
        elements->SetFace(0);
    }
};

} // namespace roomservertest

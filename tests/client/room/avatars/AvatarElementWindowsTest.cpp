// The room view's members and groups with their real avatar windows, headless: members come, form
// a tour and a one-on-one conversation, the local member joins the tour, and the session ends.
// Each window stands in its group's window or the place's view, and none outlives its element.

#include "client/room/avatars/AvatarElementWindows.h"
#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/occupants/AvatarPictures.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/RoomSceneKit.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/avatars/FakeAvatarActionSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using placetest::WireWriter;

int CountChildren(win::HWND parent)
{
    int n = 0;
    win::EnumChildWindows(
        parent,
        [](win::HWND, win::LPARAM p) {
            ++*reinterpret_cast<int*>(p);
            return TRUE;
        },
        reinterpret_cast<win::LPARAM>(&n));
    return n;
}

class AvatarElementWindowsTest : public roomtest::RoomSceneFixture
{
public:
    void SetUp() override
    {
        // The chat window is there before the place: the local member's window is made with it.
        win::test::RegisterClasses();
        win::RegisterControlClasses();
        ASSERT_TRUE(chatWnd.CreateEx(0, win::test::kPlain, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 700,
                                     520, nullptr, nullptr));
        ASSERT_TRUE(viewWnd.CreateEx(0, win::test::kPlain, "",
                                     win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN, 4, 4, 660, 440,
                                     chatWnd.m_hWnd, nullptr));
        chat = chatWnd.m_hWnd;
        view = viewWnd.m_hWnd;
        occupants.chat = &chatWnd;
        occupants.view = &viewWnd;
        RoomSceneFixture::SetUp();
    }
    placetest::TPlace* makePlace() override { return new roomtest::RoomPlace(&log, rooms); }
    void TearDown() override
    {
        RoomSceneFixture::TearDown();
        for (const ZxElement* element : seen)
            EXPECT_EQ(CMemberWnd::WindowOf(element), nullptr) << "a window outlived its element";
        EXPECT_EQ(CountChildren(chat), 1) << "only the view is left in the chat window";
        chatWnd.DestroyWindow();
        AvatarPictures::Shared().FreeAll();
        win::clock::UseReal();
    }

    // The element's window, remembered so that teardown checks it went with the element.
    CMemberWnd* windowOf(uint32_t id)
    {
        ZxElement* element = find(id);
        if (!element)
            return nullptr;
        seen.push_back(element);
        return CMemberWnd::WindowOf(element);
    }
    win::HWND parentOf(CMemberWnd* wnd) { return wnd && wnd->m_hWnd ? win::GetParent(wnd->m_hWnd) : nullptr; }

    roomtest::ZxResSource resources;
    win::test::TempHome home{"zxroom"};
    roomtest::FakeOccupantSite occupants;
    roomtest::FakeAvatarSite avatars;
    roomtest::FakeAvatarActionSite actions{avatars};
    roomtest::ShownMessageBoxes boxes;
    roomtest::FakeAvatarCommandSite commands;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    AvatarElementWindows windows{{occupants, avatars, actions, commands, boxes, app, commands}};
    roomtest::RoomNeighbours rooms{windows, windows};
    win::CWnd chatWnd;
    win::CWnd viewWnd;
    win::HWND chat = nullptr;
    win::HWND view = nullptr;
    std::vector<const ZxElement*> seen;
};

TEST_F(AvatarElementWindowsTest, WindowsStandInTheirGroupsAndGoWithTheirElements)
{
    signOn();
    enter("", 0, 1000);
    for (uint32_t id = 1001; id <= 1005; ++id)
        addMember(id);
    guide(1001, 5000);
    moveInto(1002, 5000, 2);
    pair(1003, 1004, 5001);
    moveInto(100, 5000, 3);
    ASSERT_EQ(lastError(), "");
    win::test::Pump();

    CMemberWnd* tour = windowOf(5000);
    CMemberWnd* pairWnd = windowOf(5001);
    ASSERT_NE(tour, nullptr);
    ASSERT_NE(pairWnd, nullptr);
    EXPECT_TRUE(tour->IsTourWnd());
    EXPECT_FALSE(pairWnd->IsTourWnd());
    EXPECT_TRUE(pairWnd->IsGroupWnd());

    struct Case
    {
        uint32_t member;
        win::HWND parent;
    };
    const Case cases[] = {
        {1001, tour->m_hWnd},
        {1002, tour->m_hWnd},
        {1003, pairWnd->m_hWnd},
        {1004, pairWnd->m_hWnd},
        {1005, view},
        {5000, view},
        {5001, view},
    };
    for (const Case& c : cases) {
        CMemberWnd* wnd = windowOf(c.member);
        ASSERT_NE(wnd, nullptr) << c.member;
        EXPECT_TRUE(wnd->IsPresenceWnd() || wnd->IsGroupWnd()) << c.member;
        EXPECT_EQ(parentOf(wnd), c.parent) << c.member;
    }
    CMemberWnd* own = windowOf(100);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsMyselfWnd());
    EXPECT_EQ(parentOf(own), tour->m_hWnd);

    // The tour's guide leaves: the tour dissolves and its window goes; its members stand in the view.
    remove(1001);
    ASSERT_EQ(lastError(), "");
    ASSERT_NE(windowOf(1002), nullptr);
    EXPECT_EQ(parentOf(windowOf(1002)), view);
    EXPECT_EQ(parentOf(windowOf(100)), view) << "the local member's window left the tour's window first";
    EXPECT_EQ(find(5000), nullptr);

    feed(WireWriter(17).u32(100).u8(0).u32(66).take()); // the server ends the session
    EXPECT_FALSE(place->signedOn());
    win::test::Pump();
}

} // namespace

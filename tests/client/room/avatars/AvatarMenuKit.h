#pragma once
// The avatar windows' menus and commands under test: a place of the library's test elements with
// the local member placed where a case puts it, the avatar windows made in a 600 x 400 view, the
// sites and the application as fakes, and each context menu read as built while its pop-up is
// open (at the owner's WM_ENTERIDLE) and closed with EndMenu.

#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/client/room/avatars/AvatarStage.h"
#include "tests/client/room/avatars/FakeAvatarActionSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"
#include "tests/client/room/avatars/TextAttribute.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <memory>
#include <string>
#include <vector>

namespace roomtest {

// The items of a menu by position: the text, " ~" when greyed, " *" when checked; "-" for a
// separator; a sub-menu's items in brackets after its text.
inline std::string DescribeMenu(win::HMENU menu)
{
    std::string out;
    const int count = win::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (i)
            out += " | ";
        const win::UINT state = win::GetMenuState(menu, i, win::MF_BYPOSITION);
        if (state & win::MF_SEPARATOR) {
            out += "-";
            continue;
        }
        char text[128] = {};
        win::GetMenuString(menu, i, text, sizeof text, win::MF_BYPOSITION);
        out += text;
        if (state & win::MF_GRAYED)
            out += " ~";
        if (state & win::MF_CHECKED)
            out += " *";
        if (win::HMENU sub = win::GetSubMenu(menu, i))
            out += " [" + DescribeMenu(sub) + "]";
    }
    return out;
}

// A window of the kind that reads its menu once the pop-up is idle, and closes it.
template <class Wnd> class MenuReader : public Wnd
{
public:
    using Wnd::Wnd;
    std::string read;
    std::vector<win::UINT> ids;
    void OnEnterIdle(win::UINT, win::CWnd*) override
    {
        if (!this->openMenu)
            return;
        const win::HMENU popup = win::GetSubMenu(this->openMenu, 0);
        read = DescribeMenu(popup);
        ids.clear();
        for (int i = 0; i < win::GetMenuItemCount(popup); ++i)
            ids.push_back(win::GetMenuItemID(popup, i));
        win::EndMenu();
    }
};

class AvatarMenuTest : public RoomWindowTest
{
public:
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        stage.Build();
        SetUpAgain();
    }
    // A new place with the local member outside the room, and the fakes as they start; the
    // windows of the last case go.
    void SetUpAgain()
    {
        DestroyWindows();
        DropPlace();
        place = std::make_unique<placetest::TPlace>(nullptr);
        place->setId(1);
        room = place->list0();
        audience = place->list1();
        room->setId(2);
        audience->setId(3);
        myself = place->myself();
        myself->setId(100);
        myself->setType(kOrdinary);
        occupants.placed = true;
        avatars.ignored.clear();
        avatars.selectedFace = 1;
        commands = FakeAvatarCommandSite();
        actions.games = {kGameClassId};
        actions.faceFiles = {};
        actions.sendingFiles = true;
        actions.sendFileOpen = false;
        actions.sentFiles.clear();
        app.libraryEdition = false;
        app.edition.sendFile = 1;
        app.edition.avatarService = 0;
    }
    // The place ends with the local member outside the room, as it leaves a place.
    void DropPlace()
    {
        if (!place)
            return;
        Put(*myself, *audience, ZxLocator());
        place.reset();
    }
    void DestroyWindows()
    {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->Destroy();
        windows.clear();
    }
    void TearDown() override
    {
        DestroyWindows();
        DropPlace();
        stage.Tear();
        RoomWindowTest::TearDown();
    }

    // Base member types with the local mark.
    static constexpr uint32_t kOrdinary = 0x180;
    static constexpr uint32_t kBroadcaster = 0x190; // 272
    static constexpr uint32_t kHost = 0x191;        // 273
    static constexpr uint32_t kSenior = 0x192;      // 274

    // The class id of the tests' game tables, registered unless a test says otherwise.
    static constexpr const char* kGameClassId = "{00000000-0000-0000-0000-000000000001}";

    void MakeAuditorium() { place->setType(kZxAuditoriumType); }

    ZxMember* AddMember(ZxGroup& parent, const ZxLocator& at, const std::string& name, uint32_t id)
    {
        auto* member = new placetest::TMember(nullptr, name);
        member->setId(id);
        member->setType(0x100);
        member->setLocator(at);
        parent.addChild(member);
        return member;
    }
    ZxGroup* AddGroup(ZxGroup& parent, uint32_t type, const ZxLocator& at, uint16_t seats, uint32_t id)
    {
        auto* group = new placetest::TGroup(nullptr, "g" + std::to_string(id));
        group->setId(id);
        group->setType(type);
        group->setLocator(at);
        group->setSeatCount(seats);
        parent.addChild(group);
        return group;
    }
    static void SetAttribute(ZxElement& element, uint16_t key, const std::string& text)
    {
        roomtest::SetTextAttribute(element, key, text);
    }
    // Moves an element into another parent at a locator.
    static void Put(ZxElement& element, ZxGroup& to, const ZxLocator& at)
    {
        if (element.parent())
            element.parent()->removeChild(&element);
        element.setLocator(at);
        to.addChild(&element);
    }
    // The local member leads a group it is in.
    void Lead(ZxGroup& group)
    {
        Put(*myself, group, ZxLocator::ofNumber(1));
        group.setOwner(myself);
    }

    template <class Wnd, class Element> MenuReader<Wnd>* Make(Element& element)
    {
        auto* wnd = stage.New<MenuReader<Wnd>>(element);
        EXPECT_TRUE(wnd->Create(&view, win::CRect(0, 0, 36, 48)));
        wnd->ShowInRoom(true);
        windows.push_back(wnd);
        return wnd;
    }
    // The menu as the window builds it with the pointer at a client point.
    template <class Wnd> std::string Read(MenuReader<Wnd>& wnd, win::POINT at = {5, 5})
    {
        wnd.read = "(not opened)";
        wnd.ShowContextMenu(at.x, at.y, 0);
        win::test::Pump();
        return wnd.read;
    }

    AvatarStage stage;
    FakeOccupantSite& occupants = stage.occupants;
    FakeAvatarSite& avatars = stage.avatars;
    FakeAvatarCommandSite& commands = stage.commands;
    FakeAvatarActionSite& actions = stage.actions;
    FakeRoomApp& app = stage.app;
    win::CWnd& view = stage.viewWnd;
    std::unique_ptr<placetest::TPlace> place;
    ZxGroup* room = nullptr;
    ZxGroup* audience = nullptr;
    ZxMember* myself = nullptr;
    std::vector<CMemberWnd*> windows;
};

} // namespace roomtest

#pragma once
// What every scene of real avatar windows stands on: a borderless chat window at the screen's
// corner with the place's view window inside it (its client area from (4, 4) of the screen, the
// place's 600 x 400 part of it from (30, 20) of that), the occupant and avatar sites answering
// for them, and the action and command sites and the application the windows are made with.

#include "client/room/avatars/AvatarWindowSites.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/avatars/FakeAvatarActionSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

namespace roomtest {

class AvatarStage
{
public:
    // The place's part of the view on the screen.
    static constexpr int kViewLeft = 4 + 30;
    static constexpr int kViewTop = 4 + 20;

    // Makes the windows and puts the sites in place.
    void Build()
    {
        win::test::RegisterClasses();
        ASSERT_TRUE(chatWnd.CreateEx(0, win::test::kPlain, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 700,
                                     520, nullptr, nullptr));
        ASSERT_TRUE(viewWnd.CreateEx(0, win::test::kPlain, "",
                                     win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN, 4, 4, 660, 440,
                                     chatWnd.m_hWnd, nullptr));
        occupants.chat = &chatWnd;
        occupants.view = &viewWnd;
    }
    AvatarWindowSites WindowSites() { return {occupants, avatars, actions, commands, boxes, app, commands}; }
    // A new window of the kind for the element, made with the stage's sites.
    template <class Wnd, class Element> Wnd* New(Element& element) { return new Wnd(element, WindowSites()); }
    // After the avatar windows went: the windows, the shared pictures and the sites go.
    void Tear()
    {
        chatWnd.DestroyWindow();
        AvatarPictures::Shared().FreeAll();
    }

    FakeOccupantSite occupants;
    FakeAvatarSite avatars;
    FakeAvatarActionSite actions{avatars};
    ShownMessageBoxes boxes;
    FakeAvatarCommandSite commands;
    FakeRoomApp app{kLibraryEdition};
    win::CWnd chatWnd;
    win::CWnd viewWnd;
};

} // namespace roomtest

#pragma once
// A room scene with the avatar windows of the room view's own classes in a 600 x 400 place view,
// for what the member does through them: dropping the own avatar, faces and flips, files dropped
// on members. The server's operations are fed to the place; what the client sends is in `sent`.

#include "client/room/avatars/AvatarElementWindows.h"
#include "client/room/avatars/CMemberWnd.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "platform/base/Clock.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/room/RoomSceneKit.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/avatars/AvatarStage.h"
#include "tests/client/room/avatars/TextAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace roomtest {

class AvatarActionScene : public RoomSceneFixture
{
public:
    static constexpr int kViewLeft = AvatarStage::kViewLeft;
    static constexpr int kViewTop = AvatarStage::kViewTop;
    // The room container's id in the entered place.
    static constexpr uint32_t kRoom = 2;
    static constexpr uint32_t kMe = 100;

    void SetUp() override
    {
        win::RegisterControlClasses();
        stage.Build();
        RoomSceneFixture::SetUp();
    }
    placetest::TPlace* makePlace() override { return new RoomPlace(&log, rooms); }
    void TearDown() override
    {
        RoomSceneFixture::TearDown();
        win::SetMessageBoxScript(nullptr);
        stage.Tear();
        win::clock::UseReal();
    }

    // Signs on and enters an empty room, the local member standing at (5000, 5000).
    void EnterRoom()
    {
        signOn();
        enter("", 0, 1000);
        placeAt(kMe, 5000, 5000);
        // The chat window shows the own avatar when its entering animation ends.
        CMemberWnd::WindowOf(place->myself())->ShowInRoom(true);
        settle();
    }

    // ---- what the server does ----
    // Operation 6 into the room container at a point.
    void placeAt(uint32_t element, uint16_t x, uint16_t y)
    {
        feed(op(element, 6, placetest::WireWriter().u32(kRoom).u8(2).u16(x).u16(y).u16(1).u8(0).take()));
    }
    // A member who comes and stands at a point.
    void addMemberAt(uint32_t id, uint16_t x, uint16_t y)
    {
        addMember(id);
        placeAt(id, x, y);
    }
    // Operation 10 on the owner: a game table of `seats` around it at a point, the owner at seat 1.
    void gameTable(uint32_t owner, uint32_t table, uint16_t seats, uint16_t x, uint16_t y)
    {
        placetest::WireWriter w;
        placetest::infoBytes(w, "table")
            .u16(seats)
            .u16(5)
            .u16(0x206)
            .u32(table)
            .u16(0)
            .u8(0)
            .u8(2)
            .u16(x)
            .u16(y);
        feed(op(owner, 10, w.take()));
    }
    // The element's attribute, stored as the server's operation 19 would, then its window laid out.
    void setAttribute(uint32_t id, uint16_t key, const std::string& text)
    {
        SetTextAttribute(*find(id), key, text);
        if (CMemberWnd* wnd = windowOf(id))
            wnd->MoveToLocator();
    }
    void removeAttribute(uint32_t id, uint16_t key) { find(id)->info()->removeAttribute(key); }
    // Runs what was posted and drops the frames and log so far.
    void settle()
    {
        ASSERT_EQ(lastError(), "");
        win::test::Pump();
        sent.clear();
        log.take();
    }

    CMemberWnd* windowOf(uint32_t id) { return CMemberWnd::WindowOf(find(id)); }
    // A drag on the screen: the pointer comes to `from` first, which ends the name bubble a
    // window may hold the capture for, then presses, moves and lets go at `to`. A second apart,
    // so that two presses on one spot make no double click.
    void Drag(win::POINT from, win::POINT to)
    {
        win::clock::Advance(1000);
        win::present::HeadlessPresenter::MoveMouse(from);
        win::test::Pump();
        win::present::HeadlessPresenter::Drag(from, to);
        win::test::Pump();
    }
    // A point of the element's window, from its top-left corner, on the screen.
    win::POINT screenPoint(uint32_t id, int dx, int dy)
    {
        win::CRect r;
        windowOf(id)->GetWindowRect(&r);
        return {r.left + dx, r.top + dy};
    }
    // What the client sent since the last settle: each place operation from the element id on.
    std::string sentOperations() const
    {
        std::string out;
        for (const std::string& frame : sent) {
            if (frame.size() < 5 || frame[1] != 0x0f)
                continue;
            out += (out.empty() ? "" : " | ") + placetest::hexText(frame.substr(5));
        }
        return out;
    }

    ZxResSource resources;
    win::test::TempHome roomHome{"zxroom"};
    AvatarStage stage;
    FakeOccupantSite& occupants = stage.occupants;
    FakeAvatarSite& avatars = stage.avatars;
    FakeAvatarActionSite& actions = stage.actions;
    win::CWnd& chatWnd = stage.chatWnd;
    AvatarElementWindows windows{stage.WindowSites()};
    RoomNeighbours rooms{windows, windows};
};

} // namespace roomtest

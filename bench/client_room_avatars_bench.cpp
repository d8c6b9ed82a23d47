// Repainting a room of avatar windows, headless: 200 members, each with a decoded picture of its
// own, stand in a 600 x 400 place view in a grid that overlaps them, as the room view shows a
// crowd. The full repaint invalidates the view with everything in it and paints it all; the
// gesture's repaint invalidates one avatar in the middle of the crowd and lets the message loop
// paint it. The plain room of the window manager's benchmark (200 plain 36 x 48 windows) runs in
// the same process as the reference: compare the times per repaint, and the frames per second.

#include "bench/Bmp24.h"
#include "bench/MessagePump.h"
#include "bench/PlainAvatarRoom.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/avatars/FakeAvatarActionSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kAvatars = 200;
constexpr int kColumns = 20;
constexpr int kRows = kAvatars / kColumns;
constexpr win::COLORREF kFaceColour = win::RGB(250, 200, 120);

// A picture of 36 x 48: a face on a background of the member's own colour.
std::vector<uint8_t> MemberPicture(int index)
{
    return bench::Bmp24(36, 48, [index](int x, int y) {
        const int dx = x - 18, dy = y - 28;
        return dx * dx + dy * dy < 150 ? kFaceColour
                                       : win::RGB(200, win::BYTE(index * 91), win::BYTE(index * 37));
    });
}

// The sites, the resource library, the chat window with the view, and the place whose room
// container holds the members; every member's window shown at its locator.
class AvatarRoom
{
public:
    AvatarRoom() : m_place(new ZxMember, new ZxGroup, new ZxGroup)
    {
        m_resources = win::LoadLibrary("ZxRes.dll");
        m_before = win::GetCurrentResourceModule();
        if (m_resources)
            win::SetCurrentResourceModule(m_resources);
        m_chat.CreateEx(0, nullptr, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 700, 520, nullptr,
                        nullptr);
        m_view.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN, 4, 4, 660,
                        440, m_chat.m_hWnd, nullptr);
        m_occupants.chat = &m_chat;
        m_occupants.view = &m_view;
        for (int i = 0; i < kAvatars; ++i) {
            auto* member = new ZxMember;
            member->info()->setName("m" + std::to_string(i));
            member->setLocator(ZxLocator::ofPair(uint16_t(i % kColumns * 10000 / kColumns),
                                                 uint16_t(i / kColumns * 10000 / kRows)));
            const std::vector<uint8_t> bytes = MemberPicture(i);
            auto* picture = new CPictureAttr(uint32_t(bytes.size()), bytes.data());
            picture->Decode();
            member->info()->setPicturePresent(1);
            member->info()->setPicture(picture);
            m_place.list0()->addChild(member);
            auto* wnd = new CPresenceWnd(
                *member, {m_occupants, m_avatars, m_actions, m_commands, m_boxes, m_app, m_commands});
            wnd->Create(&m_view, win::RECT{0, 0, 36, 48});
            wnd->ShowInRoom(true);
            m_windows.push_back(wnd);
        }
        bench::PumpAll();
    }
    ~AvatarRoom()
    {
        for (CPresenceWnd* wnd : m_windows)
            wnd->Destroy();
        m_chat.DestroyWindow();
        bench::PumpAll();
        AvatarPictures::Shared().FreeAll();
        win::SetCurrentResourceModule(m_before);
        if (m_resources)
            win::FreeLibrary(m_resources);
    }
    AvatarRoom(const AvatarRoom&) = delete;
    AvatarRoom& operator=(const AvatarRoom&) = delete;

    // Every window is shown, and the one in the middle shows its picture's face.
    bool Complete()
    {
        for (CPresenceWnd* wnd : m_windows)
            if (!wnd->m_hWnd || !wnd->IsWindowVisible())
                return false;
        const win::HDC dc = win::GetDC(Middle().m_hWnd);
        const win::COLORREF face = win::GetPixel(dc, 18, 28) & 0xFFFFFF;
        win::ReleaseDC(Middle().m_hWnd, dc);
        return int(m_windows.size()) == kAvatars && face == kFaceColour;
    }
    void RepaintAll()
    {
        m_chat.RedrawWindow(nullptr, nullptr,
                            win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN |
                                win::RDW_UPDATENOW);
        bench::PumpAll();
    }
    // An avatar in the middle of the crowd, overlapped by some neighbours and overlapping others.
    CPresenceWnd& Middle() { return *m_windows[m_windows.size() / 2]; }

private:
    win::HMODULE m_resources = nullptr;
    win::HMODULE m_before = nullptr;
    roomtest::FakeOccupantSite m_occupants;
    roomtest::FakeAvatarSite m_avatars;
    roomtest::FakeAvatarActionSite m_actions{m_avatars};
    roomtest::ShownMessageBoxes m_boxes;
    roomtest::FakeAvatarCommandSite m_commands;
    roomtest::FakeRoomApp m_app{roomtest::kLibraryEdition};
    ZxClnPlc m_place;
    win::CWnd m_chat;
    win::CWnd m_view;
    std::vector<CPresenceWnd*> m_windows;
};

void Report(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlainFullRepaint200(benchmark::State& state)
{
    bench::PlainAvatarRoom room(kAvatars);
    for (auto _ : state)
        room.RepaintAll();
    Report(state);
}
BENCHMARK(BM_PlainFullRepaint200)->Unit(benchmark::kMillisecond);

void BM_AvatarFullRepaint200(benchmark::State& state)
{
    AvatarRoom room;
    if (!room.Complete())
        state.SkipWithError("not every avatar window is shown");
    for (auto _ : state)
        room.RepaintAll();
    if (!room.Complete())
        state.SkipWithError("the avatars lost their pictures");
    Report(state);
}
BENCHMARK(BM_AvatarFullRepaint200)->Unit(benchmark::kMillisecond);

void BM_PlainOneAvatar200(benchmark::State& state)
{
    bench::PlainAvatarRoom room(kAvatars);
    const win::HWND avatar = room.avatars[room.avatars.size() / 2];
    for (auto _ : state) {
        win::InvalidateRect(avatar, nullptr, TRUE);
        bench::PumpAll();
    }
    Report(state);
}
BENCHMARK(BM_PlainOneAvatar200)->Unit(benchmark::kMicrosecond);

// A gesture changes one avatar: its window alone is repainted.
void BM_AvatarGestureRepaint200(benchmark::State& state)
{
    AvatarRoom room;
    CPresenceWnd& avatar = room.Middle();
    for (auto _ : state) {
        avatar.Invalidate();
        bench::PumpAll();
    }
    Report(state);
}
BENCHMARK(BM_AvatarGestureRepaint200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The colour-change broadcast: when the system colours change, every top-level window hears
// WM_SYSCOLORCHANGE and everything is drawn again in the new colours.

#include "platform/user/wm/WmInternal.h"

#include <array>

namespace win::wm {

namespace {

constexpr int kColors = 31;

struct Watch
{
    std::array<COLORREF, kColors> seen{};
    bool primed = false;
    bool busy = false;
};

Watch& TheWatch()
{
    static auto* w = new Watch;
    return *w;
}

} // namespace

void WatchSystemColors()
{
    std::array<COLORREF, kColors> now;
    for (int i = 0; i < kColors; ++i)
        now[size_t(i)] = GetSysColor(i);
    {
        Lock lock = LockState();
        Watch& w = TheWatch();
        if (w.busy)
            return;
        if (!w.primed || w.seen == now) {
            w.seen = now;
            w.primed = true;
            return;
        }
        w.seen = now;
        w.busy = true;
    }
    SendToTopLevels(WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(nullptr, nullptr, nullptr, kRedrawAll);
    Lock lock = LockState();
    TheWatch().busy = false;
}

} // namespace win::wm

#pragma once
// The advertisement banner host as a message window uses it: a banner made inside the window,
// its size, its place, and its end. A window whose host makes no banner forgets the host.

#include "platform/base/WinTypes.h"

#include <cstdint>

class IBannerHost
{
public:
    virtual ~IBannerHost() = default;
    // true with a banner, whose handle is then set.
    virtual bool CreateBanner(win::HWND window, uintptr_t& banner) = 0;
    virtual win::SIZE GetBannerSize(uintptr_t banner) = 0;
    virtual void MoveBanner(uintptr_t banner, int x, int y, int width, int height) = 0;
    virtual void CloseBanner(uintptr_t banner) = 0;
};

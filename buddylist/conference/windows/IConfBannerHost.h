#pragma once
// What a conference window asks of the advertisement banner host: one banner made in the window,
// its size, its place, and its end with the window.

#include "platform/base/WinTypes.h"

#include <cstdint>

class IConfBannerHost
{
public:
    virtual ~IConfBannerHost() = default;
    // False when no banner could be made; the window then goes without one.
    virtual bool CreateBanner(win::HWND parent, uint32_t& handle) = 0;
    virtual win::SIZE GetBannerSize(uint32_t handle) = 0;
    virtual void MoveBanner(uint32_t handle, int x, int y, int width, int height) = 0;
    virtual void CloseBanner(uint32_t handle) = 0;
};

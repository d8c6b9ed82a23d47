#pragma once
// The main frame's geometry as plain functions of sizes: where the banner, the list panel and the
// status strip go in a client area of a given size, the fixed tracking width and the minimum
// height, and the window rectangle the stored settings give.

#include "platform/base/WinTypes.h"

#include <optional>

struct FrameLayoutSizes
{
    int clientWidth = 0;
    int clientHeight = 0;
    int bannerWidth = 0;
    int bannerHeight = 0;
    int statusBarHeight = 0; // 0 while the status bar is hidden
    int stripWidth = 0;
    int stripHeight = 0;
};

struct FrameLayout
{
    win::RECT banner{};
    bool bannerShown = false;
    win::RECT panel{};
    win::RECT strip{};
    bool stripShown = false;
};

// The banner centred on x = 87 at y = 6, shown only while the client area holds it above the
// status bar; the panel below it down to the strip; the strip, in its picture's size, directly
// above the status bar while the client area holds banner, strip and bar. A client area too short
// for the panel gives it height 0.
FrameLayout LayOutFrame(const FrameLayoutSizes& sizes);

// Minimum and maximum tracking size: the width is fixed at the frame picture's width + 12, the
// height at least 300.
struct FrameTracking
{
    int width = 0;
    int minHeight = 0;
};
FrameTracking FrameTrackingSize(int framePictureWidth);

// The window's normal rectangle from the stored "Left", "Top", "Right", "Bottom": used as it is,
// however small, except the settings' default (0, 0, 10, 10), which becomes 186 wide and six
// banner heights tall, but at least 480, at its top-left corner when a banner exists.
win::RECT FramePlacement(const win::RECT& stored, std::optional<int> bannerHeight);

#pragma once
// Where the conference window puts its parts for a client area of W x H: the transcript and
// input line on the left, "People here:" and the participant list in a 100-pixel column on the
// right, the button row along the bottom, the banner (when there is one) above the transcript,
// beside the list. The margin is 5 pixels; the window is never smaller than 480 x 261.

#include "platform/base/WinTypes.h"

namespace confwindow {
constexpr int kMargin = 5;
constexpr int kListColumn = 100;
constexpr int kMinWidth = 480, kMinHeight = 261;
// The width the client's placement leaves out: MoveTo adds it back.
constexpr int kAddedWidth = 100;
} // namespace confwindow

struct ConfWindowLayoutInput
{
    int width = 0; // client area
    int height = 0;
    int transcriptLeft = 0; // as the template placed it
    int sendHeight = 0;     // the Send picture button's height
    win::SIZE banner{};     // 0 x 0 without a banner
};

struct ConfWindowLayout
{
    win::RECT transcript{};
    win::RECT input{};
    win::RECT list{};
    win::RECT banner{}; // only with a banner
    int buttonRow = 0;  // the buttons' top
    int closeX = 0, sendX = 0, inviteX = 0;
    int labelX = 0; // "People here:"
};

ConfWindowLayout LayOutConfWindow(const ConfWindowLayoutInput& in);

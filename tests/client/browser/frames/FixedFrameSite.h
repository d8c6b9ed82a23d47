#pragma once
// A browser frame's site for tests: the page frame and chat window it names, and a blank page.

#include "client/browser/frames/IBrowserFrameSite.h"

namespace browsertest {

struct FixedFrameSite : IBrowserFrameSite
{
    win::HWND PageFrameWindow() override { return pageFrame; }
    win::HWND ChatWindow() override { return chat; }
    std::string BlankPagePath() override { return "/home/zx/blank.htm"; }
    win::HWND pageFrame = nullptr;
    win::HWND chat = nullptr;
};

} // namespace browsertest

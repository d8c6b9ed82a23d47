#pragma once
// What the tests of the community dialogs share: the headless window manager on an 800 x 600
// screen, and the top-level windows standing on it.

#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <vector>

namespace community_test {

class ScreenTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::wm::SetScreenSize(800, 600);
    }

    static std::vector<win::HWND> TopLevelWindows()
    {
        std::vector<win::HWND> tops;
        win::EnumWindows(
            [](win::HWND h, win::LPARAM p) {
                reinterpret_cast<std::vector<win::HWND>*>(p)->push_back(h);
                return win::BOOL(TRUE);
            },
            reinterpret_cast<win::LPARAM>(&tops));
        return tops;
    }
};

} // namespace community_test

// The chat window's popups as they open, through the window: its menu rules run before the
// frame's command update, so the avatar items the window handles come out enabled and the
// current mood checked.

#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/ChatMenuAdapter.h"
#include "platform/framework/CMenu.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chatwnd {
namespace {

using ChatWndMenuTest = ChatWndTest;

using menutest::ShownItems;

TEST_F(ChatWndMenuTest, PopupsAreAdaptedAsTheyOpen)
{
    CChatWnd& wnd = Make();
    site.menuState.inRoom = true;
    site.menuState.mood = 2;
    win::HMENU bar = wnd.GetMenu()->GetSafeHmenu();
    auto open = [&](win::UINT index) {
        win::HMENU popup = win::GetSubMenu(bar, int(index));
        wnd.SendMessage(win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(popup),
                        win::MAKELPARAM(index, 0));
        return popup;
    };

    const std::vector<std::string> avatars = ShownItems(open(ChatMenuAdapter::kAvatarsPopup));
    const std::vector<std::string> added(avatars.end() - 8, avatars.end());
    EXPECT_EQ(added, (std::vector<std::string>{"-", "Flip Horizontally", "Flip Vertically", "-", "Normal",
                                               "Happy (checked)", "Angry", "Sad"}));

    win::HMENU go = open(2);
    char text[64] = {};
    win::GetMenuString(go, kCmdEnterChatRoom, text, sizeof text, win::MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "L&eave Room");

    // Outside the room the avatar items go again.
    site.menuState.inRoom = false;
    const std::vector<std::string> outside = ShownItems(open(ChatMenuAdapter::kAvatarsPopup));
    EXPECT_EQ(outside, std::vector<std::string>(avatars.begin(), avatars.end() - 8));
}

} // namespace
} // namespace chatwnd

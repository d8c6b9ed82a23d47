// The community and media parts the program's chat window reaches: the splash stands on the
// screen while the window is made and goes when start-up ends; the end of a session empties the
// member-window registry and closes the in-place transfer session, and the window's transfer
// message reaches the transfer; the Favorite Places popup is
// refilled with the favourites as owner-drawn items as it opens, and the one the member points at
// is the selected favourite.

#include "tests/client/app/ProgramChatWindowKit.h"

#include "client/app/places/ProgramPlaces.h"
#include "client/community/places/CPlaceEntry.h"
#include "client/community/places/CPlacesHistory.h"
#include "client/community/tips/SplashWindow.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/IInPlaceTransfer.h"
#include "client/room/chatwnd/IPlaceMenuItem.h"
#include "platform/framework/CMenu.h"
#include "platform/user/wm/WinUserWm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The in-place transfer as the chat window's site reaches it.
struct RecordingTransfers : IInPlaceTransfer
{
    void CloseSession() override { ++closes; }
    void OnMessage(win::WPARAM wParam, win::LPARAM lParam) override { messages.emplace_back(wParam, lParam); }
    int closes = 0;
    std::vector<std::pair<win::WPARAM, win::LPARAM>> messages;
};

class ProgramCommunityPartsTest : public programtest::ProgramChatWindowTest
{
protected:
    // The popup whose first item is "Add to Favorites" (32855), in a popup of the window's menu
    // bar; index is its place there.
    static win::HMENU FavouritesPopup(CChatWnd& window, int& index)
    {
        const win::HMENU bar = window.GetMenu()->GetSafeHmenu();
        for (int top = 0; top < win::GetMenuItemCount(bar); ++top) {
            const win::HMENU parent = win::GetSubMenu(bar, top);
            for (index = 0; parent && index < win::GetMenuItemCount(parent); ++index) {
                const win::HMENU popup = win::GetSubMenu(parent, index);
                if (popup && win::GetMenuItemID(popup, 0) == 32855)
                    return popup;
            }
        }
        return nullptr;
    }

    struct Item
    {
        win::UINT id = 0;
        bool ownerDrawn = false;
        const IPlaceMenuItem* data = nullptr;
    };
    static std::vector<Item> Items(win::HMENU popup)
    {
        std::vector<Item> items;
        for (int i = 0; i < win::GetMenuItemCount(popup); ++i) {
            win::MENUITEMINFO info;
            info.fMask = win::MIIM_ID | win::MIIM_FTYPE | win::MIIM_DATA;
            win::GetMenuItemInfo(popup, win::UINT(i), TRUE, &info);
            items.push_back({info.wID, (info.fType & win::MFT_OWNERDRAW) != 0,
                             reinterpret_cast<const IPlaceMenuItem*>(info.dwItemData)});
        }
        return items;
    }
};

TEST_F(ProgramCommunityPartsTest, SplashStandsWhileTheWindowIsMadeAndGoesWhenStartUpEnds)
{
    ASSERT_NE(MakeWindow(false), nullptr);
    SplashWindow* splash = SplashWindow::Current();
    ASSERT_NE(splash, nullptr) << "shown while the window is made";
    EXPECT_TRUE(splash->IsWindowVisible());
    const win::HWND splashWindow = splash->m_hWnd;
    // Start-up ends at once; the splash stays for its time meanwhile, the messages going on.
    ProgramStartupWindows startup(chat, roomApp, *app);
    startup.CloseSplash();
    win::test::Pump();
    EXPECT_TRUE(win::IsWindow(splashWindow)) << "up for less than its time";
    win::clock::Advance(SplashWindow::kShownAtLeastMs);
    win::test::Pump();
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    EXPECT_FALSE(win::IsWindow(splashWindow));
}

TEST_F(ProgramCommunityPartsTest, EndOfSessionEmptiesTheRegistryAndClosesTheTransferSession)
{
    RecordingTransfers transfers;
    MakeSite(&transfers);
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    members->IgnoreMember(7, true, "Mira");
    ASSERT_EQ(members->Registry().GetRecords().size(), 1u);
    window->OnDisconnecting();
    EXPECT_TRUE(members->Registry().GetRecords().empty());
    EXPECT_TRUE(members->IsIgnored(8, "mira")) << "the ignore list outlives the session";
    EXPECT_EQ(transfers.closes, 1);

    // The core leaves 0x508 alone; the window hands it to the transfer.
    window->SendMessage(kWmInPlaceTransfer, 3, 4);
    ASSERT_EQ(transfers.messages.size(), 1u);
    EXPECT_EQ(transfers.messages[0], std::make_pair(win::WPARAM(3), win::LPARAM(4)));
    chat.Destroy();
    MakeSite();
}

TEST_F(ProgramCommunityPartsTest, FavouritePlacesPopupIsRefilledWithTheFavouritesAsItOpens)
{
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    places->MakeHistory();
    CPlacesHistory& favourites = *places->History();
    const CPlaceEntry* b = favourites.Add("Bee", "http://b.example/");
    const CPlaceEntry* a = favourites.Add("", "HTTP://a.example/room");
    const CPlaceEntry* c = favourites.Add("Sea", "http://c.example/");
    ASSERT_EQ(favourites.Add("nothing", ""), nullptr);
    EXPECT_EQ(a->title, "HTTP://a.example/room") << "an empty title is the address";

    int index = -1;
    const win::HMENU popup = FavouritesPopup(*window, index);
    ASSERT_NE(popup, nullptr);
    const std::vector<Item> before = Items(popup);
    // Each opening rebuilds the favourites' items: the second leaves no doubles.
    for (int opening = 0; opening < 2; ++opening)
        window->SendMessage(win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(popup),
                            win::MAKELPARAM(index, 0));
    const std::vector<Item> after = Items(popup);
    ASSERT_EQ(after.size(), before.size() + 3);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].id, before[i].id) << "the popup's own items stay";
    const IPlaceMenuItem* const order[] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) {
        const Item& item = after[before.size() + i];
        EXPECT_EQ(item.id, IPlaceMenuItem::kCommand);
        EXPECT_TRUE(item.ownerDrawn);
        EXPECT_EQ(item.data, order[i]) << "in address order, case aside: " << i;
    }

    // The member points at a favourite: the window hands the item to it, which makes it the one
    // command 32857 opens and shows its address in the status bar.
    win::HDC screen = win::GetDC(nullptr);
    win::DRAWITEMSTRUCT draw;
    draw.CtlType = win::ODT_MENU;
    draw.itemID = IPlaceMenuItem::kCommand;
    draw.itemAction = win::ODA_SELECT;
    draw.itemState = win::ODS_SELECTED;
    draw.hDC = screen;
    draw.rcItem = {0, 0, 200, 18};
    draw.itemData = reinterpret_cast<win::ULONG_PTR>(static_cast<const IPlaceMenuItem*>(c));
    EXPECT_EQ(window->SendMessage(win::WM_DRAWITEM, 0, reinterpret_cast<win::LPARAM>(&draw)), 1);
    win::ReleaseDC(nullptr, screen);
    EXPECT_EQ(app->m_selectedFavourite, "http://c.example/");
    EXPECT_NE(window->GetStatusBar()->paneText.find("http://c.example/"), std::string::npos)
        << window->GetStatusBar()->paneText;
}

TEST_F(ProgramCommunityPartsTest, NoPlacesManagerWithoutASignedOnPlace)
{
    ASSERT_NE(MakeWindow(), nullptr);
    places->CreatePlacesManager(1);
    EXPECT_FALSE(places->PlacesManagerExists());
    // Commands run only while the application runs.
    app->m_running = 1;
    RunCommand(kCmdQuickDirectory);
    EXPECT_FALSE(places->PlacesManagerExists());
}

} // namespace

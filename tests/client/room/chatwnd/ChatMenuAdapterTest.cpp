// The chat window's popups as they open, on the chat window's own menu bar (menu 128 and the
// menus the room modes insert): the member commands' texts and states by where the member
// stands, the File and View items, the Tools and Auditorium items by the member's role, the
// favourite places refill, and the avatar items by the mood settings.

#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/ChatMenuAdapter.h"
#include "client/room/chatwnd/IChatMenuState.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/core/settings/FakeAppState.h"
#include "tests/client/room/chatwnd/FakeChatMenuState.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ios>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace menutest {
namespace {

using Items = std::vector<std::pair<win::UINT, std::string>>;

constexpr unsigned kChatMenu = 128;
constexpr unsigned kAuditoriumMenu = 442;
// These are zero-based positions on the bar, used both to fetch a popup with GetSubMenu and as the
// index given to Adapt. A menu inserted or deleted in front of them shifts what they point at.
constexpr win::UINT kGoPopup = 2;
constexpr win::UINT kToursPopup = 4;
constexpr win::UINT kGamesPopup = 5;
constexpr win::UINT kViewPopup = 7;
// Stands for a separator in the lists of ids, so one vector can check where the separators are as
// well as the commands.
constexpr win::UINT kSeparator = 0;

using menutest::ShownItem;

// Reads a popup by position into pairs of id and text, so a comparison covers order, separators
// and check marks in one go. A greyed state does not show here; tests that care about it use
// ShownItem.
Items ItemsOf(win::HMENU popup)
{
    Items items;
    for (int i = 0; i < win::GetMenuItemCount(popup); ++i) {
        const win::UINT state = win::GetMenuState(popup, win::UINT(i), win::MF_BYPOSITION);
        // For an item that opens a submenu, GetMenuState puts the number of its items in the high
        // byte. A submenu of 8 items thus yields 0x800, which is the separator bit, and would be
        // taken for a separator without the second test.
        if ((state & win::MF_SEPARATOR) && !(state & win::MF_POPUP)) {
            items.emplace_back(kSeparator, "-");
            continue;
        }
        char text[128] = {};
        win::GetMenuString(popup, win::UINT(i), text, sizeof text, win::MF_BYPOSITION);
        std::string shown = text;
        if (state & win::MF_CHECKED)
            shown += " (checked)";
        // An item that opens a submenu has no command id: GetMenuItemID gives -1 for it, which
        // appears in the list as the largest UINT.
        items.emplace_back(win::GetMenuItemID(popup, i), shown);
    }
    return items;
}

// Drops the texts but keeps order and separators, for tests where only the presence and place of
// items matter.
std::vector<win::UINT> IdsOf(win::HMENU popup)
{
    std::vector<win::UINT> ids;
    for (const auto& item : ItemsOf(popup))
        ids.push_back(item.first);
    return ids;
}

// Loads the real menu resource for each test and runs the adapter on it without a window. A test
// sets the fields of state and app, opens a popup and reads back what the menu holds. Changes to a
// popup last until the end of the test, so cases in a loop build on one another.
class ChatMenuAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before Load, which takes its menus from the current resource module.
        resources = std::make_unique<win::fwtest::ResourceScope>(
            win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\n"));
        bar = Load(kChatMenu);
        // A fatal failure in SetUp keeps the test body from running on a null bar; TearDown still
        // runs.
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override
    {
        // Destroying a menu also destroys the popups attached to it, so handles got from
        // GetSubMenu or inserted into the bar must not be listed here too. The menus go before the
        // module they were loaded from.
        for (win::HMENU menu : loaded)
            win::DestroyMenu(menu);
        resources.reset();
    }

    // Loads a menu and notes it for TearDown, so the caller does not destroy it. A failed load
    // gives null and is not noted.
    win::HMENU Load(unsigned id)
    {
        win::HMENU menu = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(id));
        if (menu)
            loaded.push_back(menu);
        return menu;
    }
    // The handle still belongs to the bar. Where the bar has no popup at that index, the result is
    // null.
    win::HMENU Popup(win::UINT index) const { return win::GetSubMenu(bar, int(index)); }
    // Opens the popup of the menu bar at that index as the window would.
    win::HMENU Open(win::UINT index)
    {
        win::HMENU popup = Popup(index);
        // The index and the system menu flag are the two things Windows sends along with
        // WM_INITMENUPOPUP.
        adapter.Adapt(popup, index, /*systemMenu=*/false);
        return popup;
    }

    FakeChatMenuState state;
    FakeAppState app = RunningAppState();
    // Built from state and app, so it has to be declared after both.
    ChatMenuAdapter adapter{state, app};
    std::unique_ptr<win::fwtest::ResourceScope> resources;
    std::vector<win::HMENU> loaded;
    win::HMENU bar = nullptr;
};

// ---- the member commands ----

TEST_F(ChatMenuAdapterTest, MemberCommandsAreNamedForWhereTheMemberStands)
{
    // One standing of the member and the three texts it must lead to, with "(grey)" behind a text
    // whose item is disabled.
    struct Case
    {
        const char* where;
        bool auditorium;
        bool inRoom;
        // Empty means that the member is in no group.
        std::optional<GroupKind> group;
        // Chooses between ending and leaving: at a game table true gives "&End Game" and false
        // "&Leave Game", and a tour works alike. For a group of kind Room it makes no difference,
        // as the row below with true still reads "&Leave Tour".
        bool leads;
        const char* enter;
        const char* game;
        const char* tour;
    };
    // The game and tour items are not symmetrical: a game table greys the tour item, while a tour
    // leaves "&Start a Game..." enabled. A one-on-one counts as no group for both of them.
    const Case cases[] = {
        {"outside the room", false, false, {}, false, "&Enter Room", "&Start a Game...", "&Guide a Tour"},
        {"in the room", false, true, {}, false, "L&eave Room", "&Start a Game...", "&Guide a Tour"},
        {"auditorium, outside", true, false, {}, false, "&Enter Stage", "&Start a Game...", "&Guide a Tour"},
        {"auditorium, on stage",
         true,
         true,
         {},
         false,
         "L&eave Stage",
         "&Start a Game...",
         "&Guide a Tour (grey)"},
        {"auditorium row", true, false, GroupKind::Row, false, "&Enter Stage", "&Start a Game...",
         "&Leave Row"},
        {"leading a game", false, true, GroupKind::GameTable, true, "L&eave Room", "&End Game",
         "&Guide a Tour (grey)"},
        {"playing a game", false, true, GroupKind::GameTable, false, "L&eave Room", "&Leave Game",
         "&Guide a Tour (grey)"},
        {"guiding a tour", false, true, GroupKind::Tour, true, "L&eave Room", "&Start a Game...",
         "&End Tour"},
        {"on a tour", false, true, GroupKind::Tour, false, "L&eave Room", "&Start a Game...", "&Leave Tour"},
        {"in another group", false, true, GroupKind::Room, true, "L&eave Room", "&Start a Game...",
         "&Leave Tour"},
        {"in a one-on-one", false, true, GroupKind::OneOnOne, true, "L&eave Room", "&Start a Game...",
         "&Guide a Tour"},
        {"one-on-one in an auditorium", true, true, GroupKind::OneOnOne, false, "L&eave Stage",
         "&Start a Game...", "&Guide a Tour"},
    };
    // The rows run on the same menu without a reload, so each one also has to undo the row before.
    // The tour item greyed by "auditorium, on stage", for example, must be enabled again for
    // "auditorium row".
    for (const Case& c : cases) {
        state.auditorium = c.auditorium;
        state.inRoom = c.inRoom;
        state.group = c.group;
        state.leads = c.leads;
        EXPECT_EQ(ShownItem(Open(kGoPopup), kCmdEnterChatRoom), c.enter) << c.where;
        EXPECT_EQ(ShownItem(Open(kGamesPopup), kCmdStartGame), c.game) << c.where;
        EXPECT_EQ(ShownItem(Open(kToursPopup), kCmdGuideTour), c.tour) << c.where;
    }
}

TEST_F(ChatMenuAdapterTest, MemberCommandsKeepTheirTextsUntilTheApplicationRuns)
{
    // The state below would give "L&eave Room" and a greyed tour item in a running application.
    // The texts expected instead are the resource's own, "&Enter Chat Room" among them, which none
    // of the running cases shows.
    app.running = false;
    state.inRoom = true;
    state.group = GroupKind::GameTable;
    EXPECT_EQ(ShownItem(Open(kGoPopup), kCmdEnterChatRoom), "&Enter Chat Room");
    EXPECT_EQ(ShownItem(Open(kGamesPopup), kCmdStartGame), "&Start a Game...");
    EXPECT_EQ(ShownItem(Open(kToursPopup), kCmdGuideTour), "&Guide a Tour");
}

TEST_F(ChatMenuAdapterTest, SystemMenuIsLeftAlone)
{
    // Being in the room would turn the first command into "L&eave Room", so a popup left unchanged
    // proves that the flag was heeded and not that there was nothing to do.
    state.inRoom = true;
    const Items before = ItemsOf(Popup(kGoPopup));
    adapter.Adapt(Popup(kGoPopup), kGoPopup, /*systemMenu=*/true);
    EXPECT_EQ(ItemsOf(Popup(kGoPopup)), before);
}

// ---- File and View ----

TEST_F(ChatMenuAdapterTest, FileLosesTheDirectoryItemsAndWithTheEmbeddedBrowserQuit)
{
    // What must remain in both passes, in this order. Of the two items appended below, the first
    // has to vanish in both and Quit only with the embedded browser.
    const std::vector<win::UINT> kept = {32859, 32798, 32790, 32896, kSeparator, 57665};
    for (bool embedded : {false, true}) {
        state.embeddedBrowser = embedded;
        win::HMENU file = Popup(ChatMenuAdapter::kFilePopup);
        win::AppendMenu(file, win::MF_STRING, kCmdReturnToKwo, "&Return to KWO");
        win::AppendMenu(file, win::MF_STRING, kCmdQuit, "Quit");
        Open(ChatMenuAdapter::kFilePopup);
        std::vector<win::UINT> expected = kept;
        if (!embedded)
            expected.push_back(kCmdQuit);
        EXPECT_EQ(IdsOf(file), expected) << "embedded browser " << embedded;
        // Puts the popup back to the kept items, so the next pass does not find two Quit items.
        // After a pass in which the adapter took Quit away, the call finds nothing and changes
        // nothing.
        win::DeleteMenu(file, kCmdQuit, win::MF_BYCOMMAND);
    }
}

TEST_F(ChatMenuAdapterTest, TextOnlyLayoutIsNamedSoInTheViewMenu)
{
    win::HMENU view = Open(kViewPopup);
    EXPECT_EQ(ShownItem(view, kCmdLayoutKwoClassic), "T&ext Only");
    // The other layouts keep their names.
    EXPECT_EQ(ShownItem(view, 32849), "Avatars &Only");
}

// ---- Tools and Auditorium by the member's role ----

TEST_F(ChatMenuAdapterTest, ToolsOfferBroadcastAndEventManagementByBaseType)
{
    struct Case
    {
        uint32_t type;
        bool broadcast;
        bool events;
    };
    // The order makes items come and go: from 0x110 to 0x111 the broadcast item must leave and the
    // event item arrive, 0x112 adds broadcast again, and 0x113 must clear both. The last row also
    // shows that a higher type does not include the rights of a lower one.
    constexpr Case cases[] = {{0x100, false, false},
                              {0x110, true, false},
                              {0x111, false, true},
                              {0x112, true, true},
                              {0x113, false, false}};
    // The popup's own items, which must stay in front, unchanged and in this order, whatever is
    // added behind them.
    const std::vector<win::UINT> tools = {32787, 32797, 32810, 32778, 32874, 61263, 32897};
    // In an auditorium place the Tools popup stands at 5; the bar is rearranged as the room
    // mode does it.
    for (bool auditorium : {false, true}) {
        state.auditorium = auditorium;
        if (auditorium) {
            // The same position is deleted twice because the next popup moves into the gap after
            // the first call. Two popups out and one in shift those behind by one place to the
            // left. The bar is not put back, so the auditorium pass has to be the last.
            win::DeleteMenu(bar, ChatMenuAdapter::kAuditoriumPopup, win::MF_BYPOSITION);
            win::DeleteMenu(bar, ChatMenuAdapter::kAuditoriumPopup, win::MF_BYPOSITION);
            win::HMENU auditoriumPopup = win::CreatePopupMenu();
            win::AppendMenu(auditoriumPopup, win::MF_STRING, 32835, "&Participate...");
            // From here on the popup belongs to the bar and is destroyed with it.
            win::InsertMenu(bar, ChatMenuAdapter::kAuditoriumPopup, win::MF_BYPOSITION | win::MF_POPUP,
                            reinterpret_cast<win::UINT_PTR>(auditoriumPopup), "Au&ditorium");
        }
        const win::UINT index =
            auditorium ? ChatMenuAdapter::kAuditoriumToolsPopup : ChatMenuAdapter::kToolsPopup;
        for (const Case& c : cases) {
            state.baseType = c.type;
            // Twice: opening again neither doubles nor loses an item. An item already there
            // stays where it is, so the order of the two depends on what came before.
            for (int open = 0; open < 2; ++open) {
                std::vector<win::UINT> ids = IdsOf(Open(index));
                // Must be fatal: with fewer ids than tools, the iterators below would run past the
                // end of the vector.
                ASSERT_GE(ids.size(), tools.size());
                EXPECT_EQ(std::vector<win::UINT>(ids.begin(), ids.begin() + long(tools.size())), tools);
                // Compared without regard to order, but a doubled item still counts twice. At
                // 0x112 the event item is left over from 0x111, so broadcast lands behind it,
                // while a fresh popup could have them the other way round.
                const std::multiset<win::UINT> added(ids.begin() + long(tools.size()), ids.end());
                std::multiset<win::UINT> expected;
                if (c.broadcast)
                    expected.insert(kCmdBroadcast);
                if (c.events)
                    expected.insert(kCmdEventManagement);
                EXPECT_EQ(added, expected) << std::hex << c.type << " auditorium " << auditorium;
            }
        }
        state.baseType = 0x112;
        EXPECT_EQ(ShownItem(Open(index), kCmdBroadcast), "&Broadcast");
        // Reads through Popup, as the line before has already adapted this popup for 0x112.
        EXPECT_EQ(ShownItem(Popup(index), kCmdEventManagement), "&Event Management");
        // The popup that stands at the other index is not Tools here.
        const win::UINT other =
            auditorium ? ChatMenuAdapter::kToolsPopup : ChatMenuAdapter::kAuditoriumToolsPopup;
        // The type is still 0x112, which allows both items, so only the popup's position can keep
        // them out here.
        Open(other);
        EXPECT_EQ(ShownItem(Popup(other), kCmdBroadcast), "(none)") << "auditorium " << auditorium;
        EXPECT_EQ(ShownItem(Popup(other), kCmdEventManagement), "(none)") << "auditorium " << auditorium;
        // Takes both items out again, so the auditorium pass starts with the popup's own items.
        state.baseType = 0x100;
        Open(index);
    }
}

TEST_F(ChatMenuAdapterTest, AuditoriumOffersTheEventItemsToItsStaff)
{
    // Menu 442 is a bar of its own whose first popup is the one tested; it is not attached to the
    // chat window's bar. Load keeps the outer menu alive until TearDown.
    win::HMENU auditoriumPopup = win::GetSubMenu(Load(kAuditoriumMenu), 0);
    const std::vector<win::UINT> own = {32835, 32836, 32844, 32854};
    const std::vector<win::UINT> staff = {
        32835, 32836, 32844, 32854, kCmdEventInviteeSelection, kCmdSlideShow, kCmdUnInviteGuests};
    struct Case
    {
        bool auditorium;
        uint32_t type;
        // Refers to one of the two lists above, which outlive the table.
        const std::vector<win::UINT>& expected;
    };
    // Three staff rows in a row show that the items are not doubled, and 0x110 then has to remove
    // them. The last row starts without them and shows that type 0x111 is not enough outside an
    // auditorium.
    const Case cases[] = {{true, 0x100, own},   {true, 0x111, staff}, {true, 0x112, staff},
                          {true, 0x111, staff}, {true, 0x110, own},   {false, 0x111, own}};
    for (const Case& c : cases) {
        state.auditorium = c.auditorium;
        state.baseType = c.type;
        adapter.Adapt(auditoriumPopup, ChatMenuAdapter::kAuditoriumPopup, false);
        EXPECT_EQ(IdsOf(auditoriumPopup), c.expected) << std::hex << c.type << " auditorium " << c.auditorium;
    }
    // The last row left the popup without the staff items, so they have to be brought back before
    // their texts can be read.
    state.auditorium = true;
    state.baseType = 0x111;
    adapter.Adapt(auditoriumPopup, ChatMenuAdapter::kAuditoriumPopup, false);
    EXPECT_EQ(ShownItem(auditoriumPopup, kCmdEventInviteeSelection), "&Event Invitee Selection");
    EXPECT_EQ(ShownItem(auditoriumPopup, kCmdSlideShow), "&Slide Show");
    EXPECT_EQ(ShownItem(auditoriumPopup, kCmdUnInviteGuests), "&UnInvite all Guests");
}

// ---- favourite places ----

TEST_F(ChatMenuAdapterTest, FavouritePlacesAreRefilledWhenTheirPopupOpens)
{
    win::HMENU go = Popup(kGoPopup);
    win::HMENU favourites = win::GetSubMenu(go, 8);
    // Makes sure that position 8 really is the favourites popup, since the resource could be
    // rearranged.
    ASSERT_EQ(win::GetMenuItemID(favourites, 0), kCmdAddToFavorites);
    // For a nested popup the index is its position in the parent menu, here Go, and not one on the
    // bar.
    adapter.Adapt(favourites, 8, false);
    // The order counts too: the places window is destroyed before the menu is filled.
    EXPECT_EQ(state.calls, (std::vector<std::string>{"DestroyPlacesWindow", "FillFavouritesMenu"}));
    EXPECT_EQ(state.filled, favourites);

    // Other popups, the Go popup that holds it among them, are not refilled.
    state.calls.clear();
    // The range includes position 8 of the bar, so the index alone must not set off a refill.
    // Where the bar has no popup, Adapt is handed a null menu.
    for (win::UINT index = 0; index < 10; ++index)
        Open(index);
    EXPECT_TRUE(state.calls.empty());
}

// ---- avatar items ----

TEST_F(ChatMenuAdapterTest, AvatarItemsFollowTheMoodPicturesAndTheAvatarService)
{
    constexpr win::UINT kH = kCmdFlipHorizontally, kV = kCmdFlipVertically, kN = kCmdFaceNormal,
                        kHappy = kCmdFaceHappy, kA = kCmdAvatarsMenuAngry, kS = kCmdAvatarsMenuSad;
    // The popup's own items; its separator goes with the rebuilt ones.
    const std::vector<win::UINT> own = {32775, 32779, 32805};
    const std::vector<win::UINT> flips = {32775, 32779, 32805, kSeparator, kH, kV};
    const std::vector<win::UINT> allMoods = {32775,      32779, 32805,  kSeparator, kH, kV,
                                             kSeparator, kN,    kHappy, kA,         kS};
    struct Case
    {
        const char* name;
        bool inRoom;
        std::optional<GroupKind> group;
        // Picture names in the order normal, happy, angry, sad; an empty one means that there is
        // no picture for that mood.
        std::array<std::string, 4> moods;
        bool service;
        // Counts from 1 in the same order as the pictures, so 4 is sad.
        int mood;
        std::vector<win::UINT> expected;
        // The id of the one mood item with a check mark, or 0 when there must be none.
        win::UINT checked;
    };
    // The normal picture decides. Without it all four moods are offered, even if happy has one.
    // With it, only moods that have a picture appear, so "n.bmp" and "s.bmp" give Normal and Sad,
    // and when normal is the only one the whole mood group goes. The avatar service leaves just
    // the flips. A member outside the room gets neither group, unless he is in an auditorium row.
    const Case cases[] = {
        {"no pictures", true, {}, {}, false, 1, allMoods, kN},
        {"no pictures, happy", true, {}, {}, false, 2, allMoods, kHappy},
        {"no pictures, angry", true, {}, {}, false, 3, allMoods, kA},
        {"no pictures, sad", true, {}, {}, false, 4, allMoods, kS},
        {"mood out of range", true, {}, {}, false, 5, allMoods, 0},
        {"normal only", true, {}, {"n.bmp", "", "", ""}, false, 1, flips, 0},
        {"normal and sad",
         true,
         {},
         {"n.bmp", "", "", "s.bmp"},
         false,
         4,
         {32775, 32779, 32805, kSeparator, kH, kV, kSeparator, kN, kS},
         kS},
        {"sad picked but not offered",
         true,
         {},
         {"n.bmp", "h.bmp", "", ""},
         false,
         4,
         {32775, 32779, 32805, kSeparator, kH, kV, kSeparator, kN, kHappy},
         0},
        {"happy only, normal empty", true, {}, {"", "h.bmp", "", ""}, false, 2, allMoods, kHappy},
        {"avatar service", true, {}, {}, true, 1, flips, 0},
        {"auditorium row", false, GroupKind::Row, {}, false, 1, allMoods, kN},
        {"outside the room", false, {}, {}, false, 1, own, 0},
        {"in a tour outside the room", false, GroupKind::Tour, {}, false, 1, own, 0},
    };
    win::HMENU avatars = Popup(ChatMenuAdapter::kAvatarsPopup);
    for (const Case& c : cases) {
        state.inRoom = c.inRoom;
        state.group = c.group;
        state.moods = c.moods;
        state.avatarService = c.service;
        state.mood = c.mood;
        // Twice: the second opening rebuilds the same items.
        for (int open = 0; open < 2; ++open) {
            Open(ChatMenuAdapter::kAvatarsPopup);
            EXPECT_EQ(IdsOf(avatars), c.expected) << c.name;
        }
        win::UINT checked = 0;
        // A mood that is not offered reads "(none)" and so counts as unchecked. All four are
        // looked at, to catch a mark left over from the case before.
        for (win::UINT id : {kN, kHappy, kA, kS})
            if (ShownItem(avatars, id).find("(checked)") != std::string::npos) {
                EXPECT_EQ(checked, 0u) << c.name << ": two moods checked";
                checked = id;
            }
        EXPECT_EQ(checked, c.checked) << c.name;
    }
}

TEST_F(ChatMenuAdapterTest, AvatarItemsReadAsTheMemberSeesThem)
{
    state.inRoom = true;
    state.mood = 3;
    // The ids are written as numbers here, so a changed command constant shows up, unlike in the
    // test above. Angry stands before Sad although its id is higher: the items follow the mood
    // numbers, and mood 3 marks the third.
    const Items expected = {{32775, "&Edit Identity..."},
                            {32779, "&Show Avatars"},
                            {32805, "Show Large &Avatars"},
                            {kSeparator, "-"},
                            {32861, "Flip Horizontally"},
                            {32862, "Flip Vertically"},
                            {kSeparator, "-"},
                            {32793, "Normal"},
                            {32794, "Happy"},
                            {32807, "Angry (checked)"},
                            {32806, "Sad"}};
    EXPECT_EQ(ItemsOf(Open(ChatMenuAdapter::kAvatarsPopup)), expected);
}

} // namespace
} // namespace menutest

// The client's command ids against the resource library: each name's number is an item of a menu,
// a button of a tool bar or a key of the accelerator table exactly where the header says, and a
// number that none of them carries is one the header says a window adds or a part posts. Every
// name of the header is in the table below, and no number is written down twice.

#include "client/core/commands/CommandIds.h"

#include "platform/resources/Resources.h"
#include "resources/ZxRes.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace commandids {

// Where a command's number reaches the program.
enum Reach : unsigned
{
    kMenu = 1,      // an item of a menu resource
    kToolBar = 2,   // a button of one of the library's tool bars
    kKey = 4,       // a key of accelerator table 128
    kAddedItem = 8, // an item a window adds to its menu at run time
    kNoItem = 16,   // posted by a part of the program, or a button only other editions' bars hold
};
constexpr unsigned kInResources = kMenu | kToolBar | kKey;

struct Named
{
    const char* name;
    const char* lastName; // a range's last, else the same
    win::UINT first;
    win::UINT last;
    unsigned reach;
};

#define NAMED(id, reach)                                                                                     \
    Named                                                                                                    \
    {                                                                                                        \
#id, #id, id, id, reach                                                                              \
    }
#define NAMED_RANGE(first, last, reach)                                                                      \
    Named                                                                                                    \
    {                                                                                                        \
#first, #last, first, last, reach                                                                    \
    }

const Named kNamed[] = {
    NAMED(kCmdBackToKwo, kMenu),
    NAMED(kCmdOpenLocation, kMenu),
    NAMED(kCmdCloseInstantMessage, kMenu),
    NAMED(kCmdSaveDialogAs, kMenu),
    NAMED(kCmdReconnectToServer, kMenu),
    NAMED(kCmdEnterChatRoom, kMenu),
    NAMED(kCmdBack, kMenu | kToolBar),
    NAMED(kCmdForward, kMenu | kToolBar),
    NAMED(kCmdHome, kMenu | kToolBar),
    NAMED(kCmdReload, kMenu | kToolBar),
    NAMED(kCmdStopLoading, kMenu | kToolBar),
    NAMED(kCmdAddToFavorites, kMenu),
    NAMED(kCmdOrganizeFavorites, kMenu),
    NAMED(kCmdDirectory, kMenu | kToolBar),
    NAMED(kCmdEditIdentity, kMenu),
    NAMED(kCmdShowAvatars, kMenu),
    NAMED(kCmdShowLargeAvatars, kMenu),
    NAMED(kCmdGuideTour, kMenu),
    NAMED(kCmdSetUpTour, kMenu),
    NAMED(kCmdSynchronizeWithTour, kMenu),
    NAMED(kCmdStartGame, kMenu),
    NAMED(kCmdSynchronizeWithGame, kMenu),
    NAMED(kCmdCommunityServers, kMenu),
    NAMED(kCmdSendInstantMessage, kMenu | kKey),
    NAMED(kCmdLocate, kMenu),
    NAMED(kCmdPreferences, kMenu),
    NAMED(kCmdQuickDirectory, kMenu),
    NAMED(kCmdIgnoreList, kMenu),
    NAMED(kCmdMemberDirectory, kMenu),
    NAMED(kCmdResetLayout, kMenu),
    NAMED(kCmdSaveLayout, kMenu),
    NAMED(kCmdShowMyRow, kMenu),
    NAMED(kCmdLayoutClassic, kMenu),
    NAMED(kCmdLayoutKwoClassic, kMenu),
    NAMED(kCmdLayoutAvatarsOnly, kMenu),
    NAMED(kCmdLayoutBrowserOnly, kMenu),
    NAMED_RANGE(kCmdOpenFirstFavourite, kCmdOpenLastFavourite, kMenu),
    NAMED(kCmdHowToUse, kMenu | kToolBar),
    NAMED(kCmdReleaseNotes, kMenu),
    NAMED(kCmdTipOfTheDay, kMenu),
    NAMED(kCmdAbout, kMenu),
    NAMED(kCmdParticipate, kMenu),
    NAMED(kCmdDownloadTranscript, kMenu),
    NAMED(kCmdSeatMap, kMenu),
    NAMED(kCmdFindMeASeat, kMenu),
    NAMED(kCmdReturnToKwo, kMenu),
    NAMED(kCmdServerPage, kToolBar),
    NAMED(kCmdPlayGame, kToolBar),
    NAMED(kCmdPrivateRoom, kToolBar),
    NAMED(kCmdPoweredBy, kToolBar),
    NAMED(kCmdDisplaySeatMap, kToolBar),
    NAMED(kCmdBroadcast, kAddedItem),
    NAMED(kCmdEventManagement, kAddedItem),
    NAMED(kCmdEventInviteeSelection, kAddedItem),
    NAMED(kCmdSlideShow, kAddedItem),
    NAMED(kCmdUnInviteGuests, kAddedItem),
    NAMED(kCmdSelectedFavourite, kAddedItem),
    NAMED(kCmdFlipHorizontally, kAddedItem),
    NAMED(kCmdFlipVertically, kAddedItem),
    NAMED(kCmdFaceNormal, kAddedItem),
    NAMED(kCmdFaceHappy, kAddedItem),
    NAMED(kCmdOwnMenuAngry, kAddedItem),
    NAMED(kCmdOwnMenuSad, kAddedItem),
    NAMED(kCmdAvatarsMenuAngry, kAddedItem),
    NAMED(kCmdAvatarsMenuSad, kAddedItem),
    NAMED(kCmdLayoutMenu, kNoItem),
    NAMED(kCmdFavoritePlaces, kNoItem),
    NAMED(kCmdGamesPage, kNoItem),
    NAMED(kCmdNetworkDownPage, kNoItem),
    NAMED(kCmdStartAvApp, kNoItem),
    NAMED(kCmdViewDirectory, kNoItem),
    NAMED(kCmdHelpContents, kNoItem),
    NAMED(kCmdTipTopic2, kNoItem),
    NAMED(kCmdTipTopic3, kNoItem),
    NAMED(kCmdCommunityCenter, kNoItem),
    NAMED(kCmdQuit, kNoItem),
    NAMED(kCmdTabCloseIm, kMenu),
    NAMED(kCmdTabLeaveRoom, kMenu),
    NAMED(kCmdTabExplode, kMenu),
    NAMED(kCmdTabSaveAs, kMenu),
    NAMED(kCmdTabLeaveTour, kMenu),
    NAMED(kCmdTabLeaveGame, kMenu),
    NAMED(kCmdRetrievePicture, kMenu),
    NAMED(kCmdJoinTour, kMenu),
    NAMED(kCmdMemberIdentity, kMenu),
    NAMED(kCmdMemberSendIm, kMenu),
    NAMED(kCmdMemberAlert, kMenu),
    NAMED(kCmdMemberCall, kMenu),
    NAMED(kCmdMemberIgnore, kMenu),
    NAMED(kCmdMemberEjectFromGroup, kMenu),
    NAMED(kCmdMemberSendFile, kMenu),
    NAMED(kCmdMemberAddToBuddyList, kMenu),
    NAMED(kCmdMemberParticipate, kAddedItem),
    NAMED(kCmdMemberWarn, kAddedItem),
    NAMED(kCmdMemberGag, kAddedItem),
    NAMED(kCmdMemberBanAvatar, kAddedItem),
    NAMED(kCmdMemberEjectFromRoom, kAddedItem),
    NAMED(kCmdMemberEjectFromCommunity, kAddedItem),
    NAMED(kCmdMemberInviteToStage, kAddedItem),
    NAMED(kCmdMemberSpeakLoud, kAddedItem),
    NAMED(kCmdGameDetails, kMenu),
    NAMED(kCmdJoinGameAtSeat, kMenu),
    NAMED_RANGE(kCmdFirstSeat, kCmdLastSeat, kMenu),
    NAMED(kCmdJoinGame, kAddedItem),
    NAMED(kCmdLeaveRow, kMenu),
    NAMED(kCmdRowQuiet, kNoItem),
    NAMED(kCmdSpeakLoud, kAddedItem),
    NAMED(kCmdChooseThisSeat, kMenu),
};

#undef NAMED
#undef NAMED_RANGE

void CollectMenuCommands(const std::vector<win::MenuItemTemplate>& items, std::set<win::UINT>& out)
{
    for (const win::MenuItemTemplate& item : items) {
        if (item.flags & win::MF_POPUP)
            CollectMenuCommands(item.items, out);
        else if (!(item.flags & win::MF_SEPARATOR))
            out.insert(item.id);
    }
}

win::BOOL CollectMenu(win::HMODULE module, win::ResourceId, win::ResourceId name, win::LONG_PTR param)
{
    std::optional<win::MenuTemplate> menu = win::LoadMenuTemplate(module, name);
    EXPECT_TRUE(menu) << "menu " << name.number();
    if (menu)
        CollectMenuCommands(menu->items, *reinterpret_cast<std::set<win::UINT>*>(param));
    return TRUE;
}

// What the resource library carries: the commands of all its menus, of its tool bars and of its
// accelerator table.
struct LibraryCommands
{
    std::set<win::UINT> menus;
    std::set<win::UINT> toolBars;
    std::set<win::UINT> keys;

    unsigned ReachOf(win::UINT id) const
    {
        return (menus.count(id) ? kMenu : 0u) | (toolBars.count(id) ? kToolBar : 0u) |
               (keys.count(id) ? kKey : 0u);
    }
};

LibraryCommands ReadLibrary()
{
    LibraryCommands found;
    win::fwtest::ResourceScope scope(
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/ZxRes.zxr\"\n"));
    win::HMODULE module = win::GetCurrentResourceModule();
    EXPECT_TRUE(win::EnumResourceNames(module, win::RT_MENU, CollectMenu, win::LONG_PTR(&found.menus)));
    if (std::optional<std::vector<win::ACCEL>> keys = win::LoadAcceleratorTable(module, win::ResourceId(128)))
        for (const win::ACCEL& key : *keys)
            found.keys.insert(key.cmd);
    for (uint32_t bar = 0;; ++bar) {
        uint32_t button = 0;
        for (int32_t id; (id = GetToolBar(bar, button, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr)) != 0;
             ++button)
            found.toolBars.insert(win::UINT(id));
        if (button == 0)
            break;
    }
    return found;
}

TEST(CommandIdsTest, EachNameReachesTheProgramWhereTheHeaderSays)
{
    const LibraryCommands library = ReadLibrary();
    ASSERT_FALSE(library.menus.empty());
    ASSERT_FALSE(library.toolBars.empty());
    ASSERT_FALSE(library.keys.empty());
    for (const Named& named : kNamed) {
        const unsigned listed = named.reach & kInResources;
        // A number no resource carries must say who sends it, and only one of the two.
        if (listed == 0)
            EXPECT_TRUE(named.reach == kAddedItem || named.reach == kNoItem) << named.name;
        else
            EXPECT_EQ(named.reach & ~kInResources, 0u) << named.name;
        for (win::UINT id = named.first; id <= named.last; ++id)
            EXPECT_EQ(library.ReachOf(id), listed) << named.name << " (" << id << ")";
    }
}

struct HeaderDefinition
{
    std::string name;
    std::string value; // a number, or the name of another id
};

std::vector<HeaderDefinition> ReadHeader()
{
    std::ifstream file(ZX_SOURCE_DIR "/client/core/commands/CommandIds.h");
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    std::vector<HeaderDefinition> definitions;
    const std::regex definition(R"(constexpr\s+win::UINT\s+(\w+)\s*=\s*(\w+)\s*;)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), definition);
         it != std::sregex_iterator(); ++it)
        definitions.push_back({(*it)[1].str(), (*it)[2].str()});
    return definitions;
}

TEST(CommandIdsTest, TheTableHoldsEveryNameAndEachNumberIsWrittenOnce)
{
    const std::vector<HeaderDefinition> header = ReadHeader();
    ASSERT_FALSE(header.empty());

    std::set<std::string> tabled;
    for (const Named& named : kNamed) {
        EXPECT_TRUE(tabled.insert(named.name).second) << named.name << " twice in the table";
        tabled.insert(named.lastName);
    }
    std::set<std::string> defined;
    std::map<std::string, std::string> numbers; // number -> the name that writes it
    for (const HeaderDefinition& d : header) {
        EXPECT_EQ(d.name.rfind("kCmd", 0), 0u) << d.name << ": ids are named kCmd...";
        defined.insert(d.name);
        if (std::isdigit(static_cast<unsigned char>(d.value[0]))) {
            auto [at, fresh] = numbers.emplace(d.value, d.name);
            EXPECT_TRUE(fresh) << d.value << " is both " << at->second << " and " << d.name;
        }
    }
    EXPECT_EQ(defined, tabled);
}

} // namespace commandids
} // namespace

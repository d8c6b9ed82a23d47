// The enable and check rules of the application's commands over the state they read: for each
// command, the state in which it is enabled, then each condition taken away (or a forbidding
// one added) in turn.

#include "client/core/commands/AppCommandRules.h"

#include "client/core/commands/CommandIds.h"
#include "platform/framework/StandardIds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Flag = bool AppCommandState::*;
constexpr Flag R = &AppCommandState::running;
constexpr Flag P = &AppCommandState::placeExists;
constexpr Flag S = &AppCommandState::signedOn;
constexpr Flag E = &AppCommandState::entered;
constexpr Flag Y = &AppCommandState::ready;
constexpr Flag A = &AppCommandState::auditorium;

struct Rule
{
    unsigned id;
    std::vector<Flag> needs;
    std::vector<Flag> forbids;
};

TEST(AppCommandRulesTest, EachConditionOfARuleDisablesItsCommand)
{
    const Rule rules[] = {
        {kCmdSaveDialogAs, {R, &AppCommandState::selectedHasTranscript}, {}},
        {win::ID_EDIT_COPY, {&AppCommandState::editAccepted}, {}},
        {kCmdEnterChatRoom, {R, Y, E}, {}},
        {kCmdBack, {R, &AppCommandState::canGoBack}, {}},
        {kCmdForward, {R, &AppCommandState::canGoForward}, {}},
        {kCmdHome, {R}, {}},
        {kCmdReload, {R}, {}},
        {kCmdStopLoading, {R, &AppCommandState::loading}, {}},
        {kCmdAddToFavorites, {&AppCommandState::framePage, S}, {}},
        {kCmdOrganizeFavorites, {S}, {}},
        {kCmdShowAvatars, {R, E}, {&AppCommandState::adopted}},
        {kCmdShowLargeAvatars, {R, P}, {}},
        {kCmdGuideTour, {R, Y, E}, {&AppCommandState::parentIsList1, &AppCommandState::parentIsGameTable}},
        {kCmdSetUpTour, {R}, {&AppCommandState::parentIsGroup}},
        {kCmdSynchronizeWithTour,
         {R, Y, E, &AppCommandState::tourOrGameGuest},
         {&AppCommandState::parentIsGameTable}},
        {kCmdSynchronizeWithGame,
         {R, Y, E, &AppCommandState::tourOrGameGuest, &AppCommandState::parentIsGameTable},
         {}},
        {kCmdStartGame, {R}, {}},
        {kCmdSendInstantMessage, {R, S}, {}},
        {kCmdLocate, {R, S}, {}},
        {kCmdQuickDirectory, {R, S}, {}},
        {kCmdResetLayout, {R, P}, {}},
        {kCmdSaveLayout, {R, P}, {}},
        {kCmdShowMyRow, {R, A}, {}},
        {kCmdLayoutClassic, {R, P}, {}},
        {kCmdLayoutBrowserOnly, {R, P}, {}},
        {kCmdHowToUse, {R, P}, {}},
        {kCmdReleaseNotes, {R, P}, {}},
        {kCmdParticipate, {R, S, A, &AppCommandState::eventQuestionEntries}, {}},
        {kCmdDownloadTranscript, {R, S, A, &AppCommandState::transcriptService}, {}},
        {kCmdSeatMap, {R, S, A}, {}},
        {kCmdFindMeASeat, {R, S, A, Y}, {&AppCommandState::inAuditoriumRow}},
        {kCmdPrivateRoom, {R, S}, {A}},
        {kCmdDisplaySeatMap, {R, S, A}, {}},
        {kCmdPlayGame, {R, S}, {}},
        {kCmdViewDirectory, {R, S}, {}},
        {kCmdBroadcast, {R, P, S}, {}},
        {kCmdLayoutMenu, {R, P}, {}},
        {kCmdSlideShow, {R, S, A}, {}},
        {kCmdFavoritePlaces, {R}, {}},
        {kCmdEventManagement, {R, Y, &AppCommandState::eventManagementUrlSet}, {}},
        {kCmdCommunityCenter, {R}, {}},
        {kCmdGamesPage, {R}, {}},
        {kCmdServerPage, {R, P}, {}},
        {kCmdEventInviteeSelection, {R, S}, {}},
    };
    for (const Rule& rule : rules) {
        AppCommandState on;
        for (Flag f : rule.needs)
            on.*f = true;
        std::optional<AppCommandRule> answer = EvaluateCommandRule(rule.id, on);
        ASSERT_TRUE(answer) << rule.id;
        EXPECT_TRUE(answer->enabled) << rule.id;
        for (Flag f : rule.needs) {
            AppCommandState off = on;
            off.*f = false;
            EXPECT_FALSE(EvaluateCommandRule(rule.id, off)->enabled) << rule.id;
        }
        for (Flag f : rule.forbids) {
            AppCommandState off = on;
            off.*f = true;
            EXPECT_FALSE(EvaluateCommandRule(rule.id, off)->enabled) << rule.id;
        }
    }
}

TEST(AppCommandRulesTest, CommandsWithoutARuleAreAlwaysEnabled)
{
    for (unsigned id :
         {kCmdBackToKwo, kCmdOpenLocation, kCmdReconnectToServer, win::ID_APP_EXIT, kCmdEditIdentity,
          kCmdCommunityServers, kCmdPreferences, kCmdIgnoreList, kCmdMemberDirectory, kCmdTipOfTheDay,
          kCmdAbout, kCmdNetworkDownPage, kCmdStartAvApp, kCmdHelpContents, kCmdSelectedFavourite,
          kCmdUnInviteGuests, kCmdTipTopic2, kCmdTipTopic3, kCmdQuit})
        EXPECT_FALSE(EvaluateCommandRule(id, AppCommandState{})) << id;
}

TEST(AppCommandRulesTest, RulesThatReadMoreThanFlags)
{
    AppCommandState s;
    s.running = true;
    s.placeExists = true;
    s.signedOn = true;
    // Close Instant Message wants an instant-message page (type 4) selected.
    s.selectedPageType = 2;
    EXPECT_FALSE(EvaluateCommandRule(kCmdCloseInstantMessage, s)->enabled);
    s.selectedPageType = 4;
    EXPECT_TRUE(EvaluateCommandRule(kCmdCloseInstantMessage, s)->enabled);
    // Save Layout is disabled in Browser Only mode.
    for (int mode : {0, 2, 3}) {
        s.layoutMode = mode;
        EXPECT_TRUE(EvaluateCommandRule(kCmdSaveLayout, s)->enabled) << mode;
    }
    s.layoutMode = 1;
    EXPECT_FALSE(EvaluateCommandRule(kCmdSaveLayout, s)->enabled);
    // Directory: signed on with the old places manager, else a directory address.
    EXPECT_FALSE(EvaluateCommandRule(kCmdDirectory, s)->enabled);
    s.directoryUrlSet = true;
    EXPECT_TRUE(EvaluateCommandRule(kCmdDirectory, s)->enabled);
    s.oldPlacesManager = true;
    s.directoryUrlSet = false;
    EXPECT_TRUE(EvaluateCommandRule(kCmdDirectory, s)->enabled);
    s.signedOn = false;
    EXPECT_FALSE(EvaluateCommandRule(kCmdDirectory, s)->enabled);
}

TEST(AppCommandRulesTest, CheckMarks)
{
    struct Case
    {
        unsigned id;
        void (*set)(AppCommandState&);
        bool checked;
    };
    const Case cases[] = {
        {kCmdLayoutClassic, [](AppCommandState& s) { s.layoutMode = 0; }, true},
        {kCmdLayoutClassic, [](AppCommandState& s) { s.layoutMode = 1; }, false},
        {kCmdLayoutKwoClassic, [](AppCommandState& s) { s.layoutMode = 3; }, true},
        {kCmdLayoutAvatarsOnly, [](AppCommandState& s) { s.layoutMode = 2; }, true},
        {kCmdLayoutBrowserOnly, [](AppCommandState& s) { s.layoutMode = 1; }, true},
        {kCmdLayoutBrowserOnly, [](AppCommandState& s) { s.layoutMode = 2; }, false},
        {kCmdShowAvatars, [](AppCommandState& s) { s.avatarsShown = true; }, true},
        {kCmdShowAvatars, [](AppCommandState&) {}, false},
        {kCmdShowLargeAvatars, [](AppCommandState& s) { s.bigFaces = true; }, true},
        // Show My Row is checked only in an auditorium.
        {kCmdShowMyRow, [](AppCommandState& s) { s.showMyRow = true; }, false},
        {kCmdShowMyRow, [](AppCommandState& s) { s.showMyRow = s.auditorium = true; }, true},
        {kCmdLayoutMenu, [](AppCommandState& s) { s.layoutMenuFlag = true; }, true},
        {kCmdSlideShow, [](AppCommandState& s) { s.stageBackground = true; }, true},
        {kCmdSlideShow, [](AppCommandState&) {}, false},
    };
    for (const Case& c : cases) {
        AppCommandState s;
        s.running = true;
        c.set(s);
        std::optional<AppCommandRule> rule = EvaluateCommandRule(c.id, s);
        ASSERT_TRUE(rule && rule->checked) << c.id;
        EXPECT_EQ(*rule->checked, c.checked) << c.id;
    }
    EXPECT_FALSE(EvaluateCommandRule(kCmdEnterChatRoom, AppCommandState{})->checked);
}

// The chat page takes lines where the member may speak: the room and the stage everywhere, and in
// an auditorium its row's page or, once a host invited it, every page; an instant message always.
TEST(AppCommandRulesTest, TheChatPageTakesLinesWhereTheMemberMaySpeak)
{
    constexpr int kRoomPage = 0, kGroupPage = 3, kImPage = 4;
    struct Case
    {
        const char* where;
        void (*set)(AppCommandState&);
        bool allowed;
    };
    const Case cases[] = {
        {"in the room", [](AppCommandState& s) { s.inRoom = true; }, true},
        {"outside the room", [](AppCommandState&) {}, false},
        {"an instant message outside the room", [](AppCommandState& s) { s.selectedPageType = kImPage; }, true},
        {"on the stage", [](AppCommandState& s) { s.auditorium = s.onStage = true; }, true},
        {"its row's page",
         [](AppCommandState& s) {
             s.auditorium = s.inAuditoriumRow = true;
             s.selectedPageType = kGroupPage;
         },
         true},
        {"the auditorium's page from a row",
         [](AppCommandState& s) {
             s.auditorium = s.inAuditoriumRow = true;
             s.selectedPageType = kRoomPage;
         },
         false},
        {"the auditorium's page, invited to speak",
         [](AppCommandState& s) {
             s.auditorium = s.inAuditoriumRow = s.maySpeak = true;
             s.selectedPageType = kRoomPage;
         },
         true},
        {"a group's page outside an auditorium's row",
         [](AppCommandState& s) {
             s.auditorium = true;
             s.selectedPageType = kGroupPage;
         },
         false},
        {"a stage flag outside an auditorium", [](AppCommandState& s) { s.onStage = s.maySpeak = true; }, false},
    };
    for (const Case& c : cases) {
        AppCommandState s;
        s.running = true;
        c.set(s);
        EXPECT_EQ(ChatInputAllowed(s), c.allowed) << c.where;
    }
}

} // namespace

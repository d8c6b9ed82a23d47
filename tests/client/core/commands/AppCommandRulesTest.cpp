// The enable and check rules of the application's commands over the state they read: for each
// command, the state in which it is enabled, then each condition taken away (or a forbidding
// one added) in turn.

#include "client/core/commands/AppCommandRules.h"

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
        {32790, {R, &AppCommandState::selectedHasTranscript}, {}},
        {57634, {&AppCommandState::editAccepted}, {}},
        {32782, {R, Y, E}, {}},
        {32629, {R, &AppCommandState::canGoBack}, {}},
        {32630, {R, &AppCommandState::canGoForward}, {}},
        {32631, {R}, {}},
        {32632, {R}, {}},
        {32634, {R, &AppCommandState::loading}, {}},
        {32855, {&AppCommandState::framePage, S}, {}},
        {32856, {S}, {}},
        {32779, {R, E}, {&AppCommandState::adopted}},
        {32805, {R, P}, {}},
        {32789, {R, Y, E}, {&AppCommandState::parentIsList1, &AppCommandState::parentIsGameTable}},
        {32777, {R}, {&AppCommandState::parentIsGroup}},
        {32817, {R, Y, E, &AppCommandState::tourOrGameGuest}, {&AppCommandState::parentIsGameTable}},
        {32864, {R, Y, E, &AppCommandState::tourOrGameGuest, &AppCommandState::parentIsGameTable}, {}},
        {32833, {R}, {}},
        {32797, {R, S}, {}},
        {32810, {R, S}, {}},
        {32874, {R, S}, {}},
        {32828, {R, P}, {}},
        {32829, {R, P}, {}},
        {32837, {R, A}, {}},
        {32847, {R, P}, {}},
        {32850, {R, P}, {}},
        {32827, {R, P}, {}},
        {32826, {R, P}, {}},
        {32835, {R, S, A, &AppCommandState::eventQuestionEntries}, {}},
        {32836, {R, S, A, &AppCommandState::transcriptService}, {}},
        {32844, {R, S, A}, {}},
        {32854, {R, S, A, Y}, {&AppCommandState::inAuditoriumRow}},
        {1326, {R, S}, {A}},
        {1327, {R, S, A}, {}},
        {1336, {R, S}, {}},
        {32786, {R, S}, {}},
        {32800, {R, P, S}, {}},
        {32804, {R, P}, {}},
        {32843, {R, S, A}, {}},
        {32845, {R}, {}},
        {32868, {R, Y, &AppCommandState::eventManagementUrlSet}, {}},
        {32875, {R}, {}},
        {32877, {R}, {}},
        {32898, {R, P}, {}},
        {61255, {R, S}, {}},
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
    for (unsigned id : {32851u, 32859u, 32896u, 57665u, 32775u, 32787u, 32778u, 61263u, 32897u, 32870u,
                        32780u, 165u, 32772u, 32799u, 32857u, 32866u, 32871u, 32872u, 32880u})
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
    EXPECT_FALSE(EvaluateCommandRule(32798, s)->enabled);
    s.selectedPageType = 4;
    EXPECT_TRUE(EvaluateCommandRule(32798, s)->enabled);
    // Save Layout is disabled in Browser Only mode.
    for (int mode : {0, 2, 3}) {
        s.layoutMode = mode;
        EXPECT_TRUE(EvaluateCommandRule(32829, s)->enabled) << mode;
    }
    s.layoutMode = 1;
    EXPECT_FALSE(EvaluateCommandRule(32829, s)->enabled);
    // Directory: signed on with the old places manager, else a directory address.
    EXPECT_FALSE(EvaluateCommandRule(32832, s)->enabled);
    s.directoryUrlSet = true;
    EXPECT_TRUE(EvaluateCommandRule(32832, s)->enabled);
    s.oldPlacesManager = true;
    s.directoryUrlSet = false;
    EXPECT_TRUE(EvaluateCommandRule(32832, s)->enabled);
    s.signedOn = false;
    EXPECT_FALSE(EvaluateCommandRule(32832, s)->enabled);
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
        {32847, [](AppCommandState& s) { s.layoutMode = 0; }, true},
        {32847, [](AppCommandState& s) { s.layoutMode = 1; }, false},
        {32848, [](AppCommandState& s) { s.layoutMode = 3; }, true},
        {32849, [](AppCommandState& s) { s.layoutMode = 2; }, true},
        {32850, [](AppCommandState& s) { s.layoutMode = 1; }, true},
        {32850, [](AppCommandState& s) { s.layoutMode = 2; }, false},
        {32779, [](AppCommandState& s) { s.avatarsShown = true; }, true},
        {32779, [](AppCommandState&) {}, false},
        {32805, [](AppCommandState& s) { s.bigFaces = true; }, true},
        // Show My Row is checked only in an auditorium.
        {32837, [](AppCommandState& s) { s.showMyRow = true; }, false},
        {32837, [](AppCommandState& s) { s.showMyRow = s.auditorium = true; }, true},
        {32804, [](AppCommandState& s) { s.layoutMenuFlag = true; }, true},
        {32843, [](AppCommandState& s) { s.stageBackground = true; }, true},
        {32843, [](AppCommandState&) {}, false},
    };
    for (const Case& c : cases) {
        AppCommandState s;
        s.running = true;
        c.set(s);
        std::optional<AppCommandRule> rule = EvaluateCommandRule(c.id, s);
        ASSERT_TRUE(rule && rule->checked) << c.id;
        EXPECT_EQ(*rule->checked, c.checked) << c.id;
    }
    EXPECT_FALSE(EvaluateCommandRule(32782, AppCommandState{})->checked);
}

} // namespace

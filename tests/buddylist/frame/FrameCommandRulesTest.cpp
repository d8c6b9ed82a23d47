// When each of the frame's commands is offered: one table of cases per command over the facts
// its rule looks at, with the check, radio and text rules.

#include "buddylist/frame/FrameCommandRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace framecmd;
using Item = PanelCommandState::Item;

// Facts with the service up, a saved member name, sign-in allowed and the panel showing an
// online person who can be messaged; each case changes what it names.
FrameFacts Usual()
{
    // Sign-in is allowed by FrameFacts's own default, not by a line here, and the settings flags
    // are likewise left at their defaults. Changing a default there changes what the cases below
    // start from.
    FrameFacts f;
    f.serviceUp = true;
    f.savedMemberName = true;
    f.panel.exists = true;
    f.panel.current = Item::Person;
    f.panel.currentOnline = true;
    f.panel.currentMember = "ann@buddy";
    f.panel.canMessage = true;
    return f;
}

// A null change means the facts of Usual as they are.
struct Case
{
    const char* what;
    std::function<void(FrameFacts&)> change;
    bool enabled;
};

// Checks only whether the command is enabled; its check, radio and text are compared in the last
// two tests.
void ExpectEnabling(unsigned id, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(id) + " " + c.what);
        // Each case starts from fresh facts, so a change made by one never reaches the next.
        FrameFacts facts = Usual();
        if (c.change)
            c.change(facts);
        const auto look = LookOf(id, facts);
        // An empty result means that the frame does not rule the command, which is a failure here.
        // The assertion leaves this helper at once, so the remaining cases of that command are not
        // run.
        ASSERT_TRUE(look);
        EXPECT_EQ(look->enabled, c.enabled);
    }
}

// Replaces the whole panel state, so the current item and the right to message go back to their
// defaults together with exists.
const auto kNoPanel = [](FrameFacts& f) { f.panel = PanelCommandState{}; };
const auto kServiceDown = [](FrameFacts& f) { f.serviceUp = false; };
// Only the kind of item changes; the online flag, the member name and canMessage keep their usual
// values. A command that turns off here does so because of the item, not because of those.
const auto kNoCurrent = [](FrameFacts& f) { f.panel.current = Item::None; };
const auto kGroupCurrent = [](FrameFacts& f) { f.panel.current = Item::Group; };
const auto kOffline = [](FrameFacts& f) { f.panel.currentOnline = false; };
const auto kChatClient = [](FrameFacts& f) { f.chatClientRunning = true; };

// The usual facts have the service up, which alone turns Reconnect off. The last two cases
// therefore take it down first; otherwise they would pass whatever the rule made of the name or of
// sign-in.
TEST(FrameCommandRulesTest, ReconnectWantsTheServiceDownASavedNameAndSignInAllowed)
{
    ExpectEnabling(kReconnect, {
                                   {"service up", nullptr, false},
                                   {"service down", kServiceDown, true},
                                   {"no saved name",
                                    [](FrameFacts& f) {
                                        f.serviceUp = false;
                                        f.savedMemberName = false;
                                    },
                                    false},
                                   {"sign-in not allowed",
                                    [](FrameFacts& f) {
                                        f.serviceUp = false;
                                        f.signInAllowed = false;
                                    },
                                    false},
                               });
    // Sign-in looks at its permission and not at the service: it is offered here with the service
    // up, where Reconnect is not.
    ExpectEnabling(kSignIn, {
                                {"allowed", nullptr, true},
                                {"not allowed", [](FrameFacts& f) { f.signInAllowed = false; }, false},
                            });
}

TEST(FrameCommandRulesTest, TheListCommandsFollowThePanelAndItsCurrentItem)
{
    // These need the panel and nothing else: they stay on without a current item and with the
    // service down.
    for (unsigned id : {kAdd, kSelectionUp, kSelectionDown, kWhoCanSeeMe, kPreferences})
        ExpectEnabling(id, {
                               {"panel", nullptr, true},
                               {"no current item", kNoCurrent, true},
                               {"service down", kServiceDown, true},
                               {"no panel", kNoPanel, false},
                           });
    // A group will do as well as a person, but something must be current.
    for (unsigned id : {kRemove, kRename})
        ExpectEnabling(id, {
                               {"person", nullptr, true},
                               {"group", kGroupCurrent, true},
                               {"no current item", kNoCurrent, false},
                               {"no panel", kNoPanel, false},
                           });
    // Each case spoils one condition and leaves the others good, so each is shown to be enough on
    // its own to turn the command off.
    ExpectEnabling(kSendMessage,
                   {
                       {"can message", nullptr, true},
                       {"service down", kServiceDown, false},
                       {"no panel", kNoPanel, false},
                       {"others marked", [](FrameFacts& f) { f.panel.othersMarked = true; }, false},
                       {"cannot message", [](FrameFacts& f) { f.panel.canMessage = false; }, false},
                   });
    // The group case keeps currentOnline true, so the rule has to look at the kind of item as well
    // as at the flag.
    ExpectEnabling(kViewProfile, {
                                     {"online person", nullptr, true},
                                     {"offline person", kOffline, false},
                                     {"group", kGroupCurrent, false},
                                     {"no current item", kNoCurrent, false},
                                     {"no panel", kNoPanel, false},
                                 });
    // Unlike the profile, this is offered for an offline person too.
    ExpectEnabling(kMoreInfo, {
                                  {"online person", nullptr, true},
                                  {"offline person", kOffline, true},
                                  {"group", kGroupCurrent, false},
                                  {"no current item", kNoCurrent, false},
                              });
}

TEST(FrameCommandRulesTest, TheChatClientIsLaunchedOnlyWhileNoneRuns)
{
    ExpectEnabling(kLaunchChatClient, {
                                          {"none running", nullptr, true},
                                          {"running", kChatClient, false},
                                          {"no panel, service down",
                                           [](FrameFacts& f) {
                                               // The shared changes are plain callables, so a case
                                               // can combine them by calling one after the other.
                                               kNoPanel(f);
                                               kServiceDown(f);
                                           },
                                           true},
                                      });
}

TEST(FrameCommandRulesTest, TheAlwaysOfferedCommandsStayOfferedWhateverTheState)
{
    for (unsigned id :
         {kRegister, kChangePassword, kChangeProfile, kExport, kImport, kMerge, kExit, kDirectory, kHowToUse,
          kAbout, kOpenList, kTrayExit, kOnlineOnly, kAlwaysOnTop, kLaunchAtStartup})
        ExpectEnabling(id, {
                               {"usual", nullptr, true},
                               {"nothing",
                                [](FrameFacts& f) {
                                    // The assignment wipes the usual facts. Sign-in and the chat
                                    // client are then set by hand to the values that turn other
                                    // commands off, so that no fact is left in the commands'
                                    // favour.
                                    f = FrameFacts{};
                                    f.signInAllowed = false;
                                    f.chatClientRunning = true;
                                },
                                true},
                           });
}

TEST(FrameCommandRulesTest, TheModesAreRadiosOfTheInvisibleSettingWhileTheServiceIsUp)
{
    for (int invisible = 0; invisible < 3; ++invisible) {
        for (bool up : {true, false}) {
            SCOPED_TRACE(std::to_string(invisible) + (up ? " up" : " down"));
            FrameFacts facts = Usual();
            facts.invisible = invisible;
            facts.serviceUp = up;
            // The order matters: an id's position is the value of the invisible setting that
            // selects it, 0 for active, 1 for away and 2 for hidden.
            const unsigned ids[] = {kActive, kAway, kHidden};
            for (int mode = 0; mode < 3; ++mode) {
                CommandLook expected;
                expected.enabled = up;
                // The radio follows the setting even while the service is down. With invisible at
                // 1 and the service down, kAway is disabled but still marked, and the other two
                // are disabled and unmarked.
                expected.radio = mode == invisible;
                EXPECT_EQ(LookOf(ids[mode], facts), expected) << mode;
            }
        }
    }
}

TEST(FrameCommandRulesTest, ChecksAndTextsFollowTheSettings)
{
    struct TextCase
    {
        unsigned id;
        std::function<void(FrameFacts&)> change;
        CommandLook look;
    };
    // Both helpers set one field and leave the rest at CommandLook's defaults. The comparison
    // below covers the whole look, so a stray text on a checked command, or a stray check on a
    // titled one, fails too.
    auto checked = [](int on) {
        CommandLook look;
        look.check = on;
        return look;
    };
    auto titled = [](const char* text) {
        CommandLook look;
        look.text = text;
        return look;
    };
    // The text of kOnlineOnly names what choosing it will do, not the present state: with
    // onlineOnly set, it offers to show all people.
    const TextCase cases[] = {
        {kOnlineOnly, nullptr, titled("&Show online people only")},
        {kOnlineOnly, [](FrameFacts& f) { f.onlineOnly = true; }, titled("&Show all people")},
        {kAlwaysOnTop, nullptr, checked(0)},
        {kAlwaysOnTop, [](FrameFacts& f) { f.alwaysOnTop = true; }, checked(1)},
        {kLaunchAtStartup, nullptr, checked(0)},
        {kLaunchAtStartup, [](FrameFacts& f) { f.launchAtStartup = true; }, checked(1)},
        {kChangeProfile, nullptr, titled("C&hange profile")},
        {kDirectory, nullptr, titled("&Directory")},
    };
    for (const TextCase& c : cases) {
        FrameFacts facts = Usual();
        if (c.change)
            c.change(facts);
        EXPECT_EQ(LookOf(c.id, facts), c.look) << c.id;
    }
    // Commands the frame does not rule (the list's own, the clipboard's) are left to others.
    for (unsigned id : {kConference, 57634u, 32796u, 32819u})
        EXPECT_FALSE(LookOf(id, Usual())) << id;
}

} // namespace

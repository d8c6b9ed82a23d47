/*
 * Feeds results into the sign-on controller and reads its reactions from a log of lines that the
 * fakes write for boxes, dialogs, status texts, reconnects and saves. Take hands over the log and
 * empties it, so each step is judged on its own lines. RunSeconds moves the time along for the
 * retry and give-up timers. The tests cover the reaction to each listed code, the retry timing,
 * the start with saved credentials, and what is stored once a sign-on is remembered.
 */
#include "tests/buddylist/signon/SignOnFakes.h"

#include <algorithm>

using namespace signontest;

namespace {

// Matches a whole line, so "SignInAllowed 1" isn't found in a longer line that merely contains it.
bool Has(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

std::vector<std::string> Boxes(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.rfind("box ", 0) == 0)
            out.push_back(line.substr(4));
    return out;
}

// The values are separate bits, so a row can combine them, as in SignInAfter | NotRemembered. Each
// bit is checked both ways: a row without NotRemembered demands that the member name was saved,
// and Alone demands that nothing further follows.
enum Then
{
    Alone = 0,
    SignInAfter = 1,
    NotRemembered = 2,
    Retries = 4,
    Registers = 8,
};

TEST_F(SignOnTest, EachFailureCodeIsExplainedAndFollowedAsTheTableSays)
{
    const std::string h = "Unable to connect to chat.test. ";
    const std::string again = "Your password is incorrect. Please try again.";
    struct Case
    {
        uint32_t code;
        std::string box; // empty: no box
        int then;
    } cases[] = {
        {8, "", Alone},
        {203, h + "Your computer lacks the necessary resources. Try to exit some applications and try again.",
         Alone},
        {204, h + "Server Connection Error 204. Please contact Support.", Alone},
        {225, h + "Server Connection Error 225. Please contact Support.", Alone},
        {205, h + "Unable to connect to the server. Try to exit some applications and try again.", Alone},
        {206, "", Retries},
        {210, "", Retries},
        {218, "", Retries},
        {207, "", Retries},
        {208, "", Retries},
        {209, "", Retries},
        {211, "", Retries},
        {212, "", Retries},
        {214, "", Retries},
        {217, "", Retries},
        {220,
         h + "You were disconnected from the VOzeda Buddy List server due to inappropriate actions. Please "
             "refrain from such actions in the future.",
         Alone},
        {222, h + "Server Disconnect Error 222. Please try again later.", Alone},
        {223, h + "You can not yet rejoin the community after being removed for inappropriate behavior.",
         Alone},
        {224, again, SignInAfter | NotRemembered},
        {235, again, SignInAfter | NotRemembered},
        {226, "", NotRemembered | Registers},
        {227, "", Retries},
        {228, h + "Server Connection Error 228. Please contact Support.", SignInAfter | NotRemembered},
        {229, "For your protection you have been disconnected. Come back soon.", Alone},
        {230, h + "A user with that member name is already signed on. Please try another email.",
         SignInAfter | NotRemembered},
        {231, h + "A user with that member name is already signed on. Please try another email.",
         SignInAfter | NotRemembered},
        {232, h + "You have been disconnected because you signed on again from another computer.", Alone},
        {233,
         h + "The member name you entered is either banned or in use in this community. Please enter a "
             "different one.",
         SignInAfter | NotRemembered},
        {234, h + "You are not allowed to enter this community.", SignInAfter | NotRemembered},
        {236, h + "Please use your registered member name to sign in", SignInAfter | NotRemembered},
        {237, "", Retries},
        {238, "", Retries},
        {239, h + "The network may be down. Please check and try again.", Alone},
        {240, "", Retries},
        {241, "", Retries},
        {242, "", Retries},
        {245, "", Retries},
        {243, "", Retries},
        {244, "", Retries},
        {703, "", Alone},
        {219, h + "Server connection problem. Please try again later.", NotRemembered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases share one controller. Clearing the name shows whether this very code saved it,
        // stopping the retries keeps the previous row from leaking into Retrying(), and Take
        // discards the lines written by that reset.
        settings.SetLastName("");
        controller.StopRetrying();
        Take();
        controller.OnSignOnResult(c.code, "joe@buddy", "pw", 0);
        const std::vector<std::string> seen = Take();
        EXPECT_EQ(Boxes(seen), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        // Compares just the start of the line, since the sign-in dialog's line goes on with the
        // member and other details.
        EXPECT_EQ(std::any_of(seen.begin(), seen.end(),
                              [](const std::string& line) { return line.rfind("dialog 209", 0) == 0; }),
                  (c.then & SignInAfter) != 0);
        EXPECT_EQ(settings.GetLastName() == "joe@buddy", (c.then & NotRemembered) == 0);
        EXPECT_EQ(controller.Retrying(), (c.then & Retries) != 0);
        EXPECT_EQ(Has(seen, "dialog 500 form 0"), (c.then & Registers) != 0);
        EXPECT_EQ(Has(seen, "status Connecting to server..."), (c.then & Retries) != 0);
    }
}

TEST_F(SignOnTest, CodeZeroDoesNothingAtAll)
{
    controller.OnSignOnResult(0, "joe@buddy", "pw", 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(settings.GetLastName(), "");
}

TEST_F(SignOnTest, ACommunityNameThatWouldOverrunIsCutAt255BytesWithoutSplittingACharacter)
{
    // "é" is two bytes: after the "x", byte 255 of the heading falls inside one of them.
    std::string community = "x";
    for (int i = 0; i < 200; ++i)
        community += "\xc3\xa9";
    settings.SetCommunity(community);
    controller.OnSignOnResult(232, "joe@buddy", "pw", 0);
    const std::vector<std::string> boxes = Boxes(Take());
    ASSERT_EQ(boxes.size(), 1u);
    // "Unable to connect to " takes 21 bytes, which leaves 234 of the 255. After the "x" that
    // would be 116 whole characters and half of another, so 233 bytes of the name remain and the
    // heading ends at 254. Its closing ". " is lost as well, and the message follows directly.
    const std::string heading = "Unable to connect to " + community.substr(0, 233) + "You have been";
    EXPECT_EQ(boxes.front().substr(0, heading.size()), heading);
}

TEST_F(SignOnTest, RetriesEveryThirtySecondsAndGivesUpTenMinutesAfterTheFirstFailure)
{
    // Five failures 20 s apart: each restarts the retry timer, the give-up timer runs once.
    for (int i = 0; i < 5; ++i) {
        controller.OnSignOnResult(217, "joe@buddy", "pw", 0);
        RunSeconds(20);
    }
    EXPECT_FALSE(Has(log, "Reconnect 1")) << "every failure restarted the 30 s";
    RunSeconds(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Reconnect 1"), 1);
    // From 110 s this runs to 599 s, one second before the limit counted from the first failure.
    // Had the last failure counted, the limit would lie at 680 s.
    RunSeconds(600 - 110 - 1);
    EXPECT_FALSE(controller.GivenUp());
    RunSeconds(1);
    EXPECT_TRUE(controller.GivenUp()) << "ten minutes after the first failure, not the last";
    Take();
    // Giving up by itself is just a state; the next failure turns it into the box and the form,
    // allows signing in again and resets both flags, so a later failure starts afresh.
    controller.OnSignOnResult(217, "joe@buddy", "pw", 0);
    const std::vector<std::string> seen = Take();
    EXPECT_EQ(Boxes(seen),
              std::vector<std::string>{"Unable to connect to chat.test. Server is not responding. "
                                       "Please try again later."});
    EXPECT_TRUE(Has(seen, "dialog 500 form 1"));
    EXPECT_TRUE(Has(seen, "SignInAllowed 1"));
    EXPECT_FALSE(Has(seen, "SignInAllowed 0"));
    EXPECT_FALSE(controller.Retrying());
    EXPECT_FALSE(controller.GivenUp());
}

TEST_F(SignOnTest, ASuccessfulRetryEndsRetrying)
{
    // Set before the failure so that the reconnect the timer triggers 30 s later succeeds.
    reconnectSucceeds = true;
    controller.OnSignOnResult(244, "joe@buddy", "pw", 0);
    // Signing in by hand is blocked while retries run, and must be allowed again when they end,
    // whether by success or by giving up.
    EXPECT_TRUE(Has(Take(), "SignInAllowed 0"));
    RunSeconds(30);
    const std::vector<std::string> seen = Take();
    EXPECT_TRUE(Has(seen, "Reconnect 1"));
    EXPECT_EQ(seen.back(), "RefreshStatusText");
    EXPECT_TRUE(Has(seen, "SignInAllowed 1"));
    EXPECT_FALSE(controller.Retrying());
    // Goes past the moment at which the first failure's ten minutes would have ended, to show that
    // neither timer is still running.
    RunSeconds(600);
    EXPECT_FALSE(controller.GivenUp()) << "the give-up timer went with the retries";
    EXPECT_TRUE(Take().empty());
}

TEST_F(SignOnTest, StartSignsOnWithSavedCredentialsOnlyWhenThePasswordIsKept)
{
    struct Case
    {
        int32_t showSignOn;
        const char* password;
        bool showDialog;
        const char* expected;
    } cases[] = {
        {0, "pw", false, "SignOn joe@buddy pw 0 0 ''"},
        {1, "pw", false, "dialog 209 joe@buddy '' 1 chat.test"},
        {0, "", false, "dialog 209 joe@buddy '' 1 chat.test"},
        {0, "pw", true, "dialog 209 joe@buddy 'pw' 1 chat.test"},
    };
    for (const Case& c : cases) {
        settings.SetLastName("joe@buddy");
        settings.SetPassword(c.password);
        settings.SetShowSignOn(c.showSignOn);
        Take();
        controller.Start(c.showDialog);
        EXPECT_EQ(Take(), std::vector<std::string>{c.expected}) << c.showSignOn << c.password << c.showDialog;
    }
    // Start(true) is the call that opened a dialog in the table's last row, so the empty log comes
    // from the busy state.
    controller.SetBusy(1);
    controller.Start(true);
    EXPECT_TRUE(Take().empty()) << "a busy controller opens no dialog";
}

TEST_F(SignOnTest, RememberingADifferentMemberSavesTheListFirstAndReadsTheSettingsAgain)
{
    struct Case
    {
        const char* last;
        const char* member;
        int32_t listChanged;
        // The whole log is compared, so the order counts as well. With a new member the old list
        // and settings are saved before the new list is loaded and the settings are read again.
        // With no earlier name the settings aren't saved, and a changed list adds a request for
        // the stored one.
        std::vector<std::string> expected;
    } cases[] = {
        {"", "ann", 0, {"SaveBuddyList", "SendBuddyListState"}},
        {"Joe",
         "ann",
         0,
         {"SaveBuddyList", "settings Save", "LoadBuddyList", "settings SaveSignOn", "settings Load"}},
        // The same member written in another letter case keeps its person file and list.
        {"Joe", "joe", 0, {"SaveBuddyList", "settings Save", "SendBuddyListState"}},
        {"joe", "joe", 1, {"SaveBuddyList", "settings Save", "SendBuddyListState", "RequestStoredList"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        settings.SetLastName(c.last);
        settings.SetListChanged(c.listChanged);
        // Both fields are emptied because a value left by the previous case could pass for one
        // filled in by this call.
        settings.SetAwayEmail("");
        settings.SetInviteNickName("");
        Take();
        controller.RememberSignOn(c.member, "pw2", 1, 1);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(settings.GetLastName(), c.member);
        EXPECT_EQ(settings.GetPassword(), "pw2");
        EXPECT_EQ(settings.GetShowSignOn(), 1);
        EXPECT_EQ(settings.GetAwayEmail(), c.member);
    }
    struct Nick
    {
        const char* member;
        // The nickname is the part before the @, cut to eight characters: "abcdefghijk@buddy"
        // gives "abcdefgh", and a name without an @ is cut the same way.
        const char* nick;
    } nicks[] = {{"jo@buddy", "jo"}, {"abcdefghijk@buddy", "abcdefgh"}, {"abcdefghijklm", "abcdefgh"}};
    for (const Nick& n : nicks) {
        settings.SetInviteNickName("");
        controller.RememberSignOn(n.member, "pw", 0, 0);
        EXPECT_EQ(settings.GetInviteNickName(), n.nick);
    }
    // The address away answers carry is the name the server knows, in lower case.
    settings.SetAwayEmail("");
    controller.RememberSignOn("Bob@Buddy", "pw", 0, 0);
    EXPECT_EQ(settings.GetAwayEmail(), "bob@buddy");
    // An address that is already set is kept, even when a different member signs on.
    settings.SetAwayEmail("kept@x");
    controller.RememberSignOn("other", "pw", 0, 0);
    EXPECT_EQ(settings.GetAwayEmail(), "kept@x");
}

} // namespace

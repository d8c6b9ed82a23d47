// The end of a session: every reason row and its outcome (box, reconnect, the one-time offer,
// the stored nickname), the password cleared, and no box inside the library's event.

#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;

// Serves as the connected server, the home server and the key of the stored nickname, and its name
// appears in the box texts.
constexpr const char* kHost = "chat.example.net";
// The part of the log that each end handled through Disconnect must begin with. The helper checks
// it and cuts it off, so the expected texts below list only what differs from reason to reason.
constexpr const char* kReset =
    "OnDisconnecting() | DeleteTopMenu(479) | SetStatusText(\"Disconnected\", 1) | "
    "CloseAuditoriumDialogs() | ClearEventQuestion() | StopIdleTimer()";

class DisconnectTest : public CoreTest
{
protected:
    // Starts from a state in which each effect can be seen: a password that can be cleared, a
    // stored nickname that can be forgotten and a retry counter that still allows a reconnect.
    void SetUp() override
    {
        CoreTest::SetUp();
        app->SetServerHost(kHost);
        app->m_homeServer = kHost;
        app->m_retryCount = 0;
        app->m_loginPassword = "secret";
        app->GetSettings().SetServerNickName("Rolf", kHost);
    }

    // What the event did inside the library's callback (after the common reset), then " || "
    // and what the chat window did with what was posted.
    std::string Disconnect(uint32_t reason, uint32_t detail = 0)
    {
        // Throws away what earlier steps logged. ConnectionStarting then begins a new connection;
        // without it a second end would count as the one already handled and log nothing.
        fakes.Take();
        Place().ConnectionStarting();
        Place().disconnecting(reason, detail);
        // Taken before the posted work runs, which is what separates the effects inside the
        // callback from those that come later.
        std::string during = fakes.Take();
        EXPECT_EQ(during.substr(0, std::string(kReset).size()), kReset) << reason;
        // The 3 skips the " | " after the reset. When the log holds the reset alone there is no
        // separator, and a substr from beyond the end would throw, hence the empty text.
        during =
            during.size() > std::string(kReset).size() ? during.substr(std::string(kReset).size() + 3) : "";
        RunPosted();
        return during + " || " + fakes.Take();
    }
};

// The opening shared by most of the boxes. Those that start with "box:  " and two spaces do not
// name the server and are written out in full.
std::string Box(const std::string& text)
{
    return "box: Raruviz Server chat.example.net is inaccessible: " + text;
}

TEST_F(DisconnectTest, EachReasonMeetsItsOutcome)
{
    const std::string later = "Please try again later.";
    const std::string retry = "SetStatusState(0) | SetStatusText(\"Reconnecting to chat.example.net\", 1) | ";
    const std::string connectAgain = " | SetHistoryRecording(0) | OpenPage(\"\")";
    struct Case
    {
        uint32_t reason;
        uint32_t detail;
        std::string effects;
    };
    // Rows with a box usually notify inside the callback and show the box after " || ". Rows that
    // reconnect do everything after it: 207 sets the status, notifies with 165 and opens the page.
    // The detail matters for 220, where 15 gives the minutes and 0 means a permanent removal. 999
    // shows what a reason without an outcome of its own gets, the same as 213.
    const Case cases[] = {
        {203, 0,
         "NotifyDisconnecting(129) || " + Box("Your computer lacks the necessary resources. Try to exit some "
                                              "applications and try again.")},
        {204, 0,
         "NotifyDisconnecting(134) || " + Box("Server Connection Error 204. Please contact support.")},
        {205, 0,
         "NotifyDisconnecting(130) || " +
             Box("Unable to connect to the server. Try to exit some applications "
                 "and try again.")},
        {207, 0, " || " + retry + "NotifyDisconnecting(165)" + connectAgain},
        {212, 0,
         "NotifyDisconnecting(131) || " +
             Box("The signon failed for one of the following reasons:\n- proxy "
                 "protocol error, or authentication via the proxy failed;  check "
                 "proxy information in the Preferences\n- proxy unable to "
                 "connect to the community server")},
        {217, 0, " || " + retry + "NotifyDisconnecting(139)" + connectAgain},
        {220, 15,
         "NotifyDisconnecting(142) || " +
             Box("The Raruviz Community will not be available to you for 15 minutes. You were removed due "
                 "to actions which are inappropriate for the Raruviz community. Please refrain from such "
                 "actions in the future.")},
        {220, 0, "NotifyDisconnecting(160) || " + Box("You were permanently ejected by a supervisor.")},
        {223, 0,
         "NotifyDisconnecting(144) || " + Box("You can not yet rejoin the community after being removed for "
                                              "inappropriate behavior.")},
        {225, 0,
         "NotifyDisconnecting(134) || " + Box("Server Connection Error 228. Please contact support.")},
        {227, 0, " || " + retry + "NotifyDisconnecting(133)" + connectAgain},
        {228, 0, "NotifyDisconnecting(134) || "}, // no box while sign-on text 1001 is empty
        {229, 0,
         "NotifyDisconnecting(61242) || " + Box("For your protection you have been disconnected. Come back "
                                                "soon.")},
        {232, 0, " || box:  You have been disconnected because you signed on again from another computer."},
        {237, 0, " || " + retry + "NotifyDisconnecting(172)" + connectAgain},
        {238, 0, " || " + retry + "NotifyDisconnecting(172)" + connectAgain},
        {239, 0,
         "NotifyDisconnecting(145) || " + Box("The network may be down. Please check and try again.")},
        {240, 0, " || " + retry + "NotifyDisconnecting(175)" + connectAgain},
        {245, 0, " || " + retry + "NotifyDisconnecting(175)" + connectAgain},
        {243, 0, " || " + retry + "NotifyDisconnecting(174)" + connectAgain},
        {244, 0, " || " + retry + "NotifyDisconnecting(141)" + connectAgain},
        {213, 0, "NotifyDisconnecting(181) || " + Box("Server connection problem. " + later)},
        {999, 0, "NotifyDisconnecting(181) || " + Box("Server connection problem. " + later)},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh start: a row with a box leaves the counter at -1, which would
        // make later rows refuse their reconnect, and the password has been emptied by the row
        // before.
        app->m_retryCount = 0;
        app->m_loginPassword = "secret";
        EXPECT_EQ(Disconnect(c.reason, c.detail), c.effects) << c.reason << " detail " << c.detail;
        EXPECT_EQ(app->m_loginPassword, "") << c.reason;
    }
    // Compared with a list of the same length holding only false, so a single box shown inside the
    // callback fails the test, however many boxes there were.
    EXPECT_EQ(boxInsideCallback, std::vector<bool>(boxInsideCallback.size(), false));
}

TEST_F(DisconnectTest, ABoxStopsAutomaticReconnectsAndARetryShowsTheBoxWhenRefused)
{
    Disconnect(203);
    EXPECT_EQ(app->m_retryCount, -1);
    // With the counter at -1 the reconnect is refused: the retry row ends in its box, which is
    // posted like every other and so shows after the notice.
    EXPECT_EQ(Disconnect(207), " || NotifyDisconnecting(165) | " +
                                   Box("The network is probably down. Please check and try again."));
}

TEST_F(DisconnectTest, NormalEndResetsTheRoomAndKeepsThePassword)
{
    // Reason 0 does the common reset and nothing more: no notice, no box, and the password stays
    // for the next sign-on.
    EXPECT_EQ(Disconnect(0), " || ");
    EXPECT_EQ(app->m_loginPassword, "secret");
    app->m_running = 0;
    fakes.Take();
    // Called directly because the helper insists on the reset, and once m_running is 0 not even
    // that may be logged.
    Place().disconnecting(203, 0);
    EXPECT_EQ(fakes.Take(), "");
}

TEST_F(DisconnectTest, OneConnectionsEndIsHandledOnce)
{
    // The library's closed link and the connector's disconnected both report the end.
    EXPECT_EQ(Disconnect(204),
              "NotifyDisconnecting(134) || " + Box("Server Connection Error 204. Please contact "
                                                   "support."));
    // No ConnectionStarting comes before this, so both calls concern the connection that has
    // already ended, and neither the callback nor FinishDisconnect may add a second notice or box.
    Place().disconnecting(204, 0);
    app->FinishDisconnect(204);
    RunPosted();
    EXPECT_EQ(fakes.Take(), "");
    // A normal end does not hide the client's own reason after it.
    Place().ConnectionStarting();
    Place().disconnecting(0, 0);
    // The end with reason 0 has been handled, but 229 must still bring its box for the same
    // connection.
    app->FinishDisconnect(229);
    RunPosted();
    std::string log = fakes.Take();
    // Searches for the box alone, since the log also holds the reset and the notice of this end.
    EXPECT_NE(
        log.find("box: Raruviz Server chat.example.net is inaccessible: For your protection you have been "
                 "disconnected. Come back soon."),
        std::string::npos)
        << log;
}

TEST_F(DisconnectTest, ServerInaccessibleIsOfferedOncePerRun)
{
    fakes.answers["RunServerInaccessibleDialog"] = true;
    // The dialog and all that follows stand after " || ", so the callback has returned before the
    // user is asked.
    EXPECT_EQ(Disconnect(206),
              " || RunServerInaccessibleDialog() | SetHistoryRecording(0) | OpenPage(\"\") | "
              "NotifyDisconnecting(135)");
    EXPECT_EQ(app->m_retryCount, -1);
    // The offer has set the counter to -1. It is put back so that the next reason can show its
    // reconnect; that the offer was made is remembered apart from the counter.
    app->m_retryCount = 0;
    // The second offer reason of the run takes the reconnect path with the row's text.
    EXPECT_EQ(Disconnect(210),
              " || SetStatusState(0) | SetStatusText(\"Reconnecting to chat.example.net\", 1) | "
              "NotifyDisconnecting(135) | SetHistoryRecording(0) | OpenPage(\"\")");
    // With reconnects refused and the offer used up, the third reason is left with its box.
    app->m_retryCount = -1;
    EXPECT_EQ(Disconnect(211),
              " || NotifyDisconnecting(138) | " +
                  Box("Server Connection Error 211 due to net protocol error. Please try again later."));
}

TEST_F(DisconnectTest, RefusedLoginsForgetTheNicknameOrShowTheirBox)
{
    struct Case
    {
        uint32_t reason;
        const char* signOnPage;
        const char* effects;
        const char* nicknameAfter;
    };
    // Without a sign-on page the stored nickname is erased and nothing is shown. With a page the
    // nickname stays and a box gives the reason, so the same reason, such as 224, appears in both
    // groups.
    const Case cases[] = {
        {224, "", " || ", ""},
        {235, "", " || ", ""},
        {226, "", " || ", ""},
        {233, "", " || ", ""},
        {230, "", " || ", ""},
        {224, "http://auth.example/", " || box:  Incorrect login. Please try again.", "Rolf"},
        {226, "http://auth.example/", " || box:  Please register and try again.", "Rolf"},
        {233, "http://auth.example/",
         " || box:  The nickname you entered is either banned or in use in this community. Please enter a "
         "different "
         "one.",
         "Rolf"},
        {231, "http://auth.example/",
         " || box:  A user with the nickname Rolf%d is already signed on. Please try another nickname.",
         "Rolf"},
    };
    for (const Case& c : cases) {
        // Stored again for each row, because the rows without a page erase it.
        app->GetSettings().SetServerNickName("Rolf", kHost);
        app->m_signOn.authenticationUrl = c.signOnPage;
        // The percent sign shows that the nickname is inserted as plain text: the box for 231 must
        // repeat "Rolf%d" unchanged and not treat it as a format.
        app->m_nicknameLastTried = "Rolf%d";
        EXPECT_EQ(Disconnect(c.reason), c.effects) << c.reason << " " << c.signOnPage;
        EXPECT_EQ(app->GetSettings().GetServerNickName(kHost), c.nicknameAfter) << c.reason;
    }
}

TEST_F(DisconnectTest, ServerFullOpensTheSignOnPageOrSignsOnAgain)
{
    app->m_signOn.authenticationUrl = "http://auth.example/in";
    // The stored nickname and the version are added to the page's address as a query. The page is
    // opened inside the callback; only the box waits for the posted work.
    EXPECT_EQ(Disconnect(214),
              "OpenUrl(\"http://auth.example/in?nickname=Rolf&ver=180\", 1) | "
              "SetHistoryRecording(0) || box:  The server is full. Please notify Support and try "
              "again later.");
}

TEST_F(DisconnectTest, RefusedSignOnFormIsRememberedByItsNetwork)
{
    struct Case
    {
        uint32_t network;
        const char* effects;
        uint32_t guestRefused;
        uint32_t memberRefused;
    };
    // Network 1 marks the guest form as refused and network 2 the member form, both with the same
    // box. Network 3 marks neither and shows nothing.
    const Case cases[] = {
        {3, " || ", 0, 0},
        {1,
         "NotifyDisconnecting(132) || box: Raruviz Server chat.example.net is inaccessible: You are not "
         "allowed "
         "to enter this community.",
         1, 0},
        {2,
         "NotifyDisconnecting(132) || box: Raruviz Server chat.example.net is inaccessible: You are not "
         "allowed "
         "to enter this community.",
         0, 1},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a mark left by the row before cannot pass for this one's.
        app->m_guestRefused = app->m_memberRefused = 0;
        app->m_signOnNetwork = c.network;
        EXPECT_EQ(Disconnect(234), c.effects) << c.network;
        EXPECT_EQ(app->m_guestRefused, c.guestRefused);
        EXPECT_EQ(app->m_memberRefused, c.memberRefused);
    }
}

TEST_F(DisconnectTest, Reason228ShowsItsBoxWhenTheServerGaveText1001)
{
    // The counterpart of the 228 row in the large table, where this text is empty and no box
    // appears. The "x" does not show up in the box: the text only decides whether there is one.
    app->m_signOn.text1001 = "x";
    EXPECT_EQ(Disconnect(228),
              "NotifyDisconnecting(134) || " + Box("Server Connection Error 228. Please contact support."));
}

} // namespace

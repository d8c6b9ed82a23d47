// The application's services: the presence and debug lines, the connecting status, opening
// addresses with the system, the profile page and the pending IM-name lookup.

#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/shell/Shell.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;

class AppServicesTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Spawned commands go into the same log as the fakes' calls, so one string shows either
        // outcome and their order. No program is started, and the 0 returned reports success.
        win::SetShellSpawnHook([this](const std::vector<std::string>& argv) {
            std::string line = "spawn:";
            for (const std::string& a : argv)
                line += " " + a;
            fakes.log.push_back(line);
            return win::DWORD(0);
        });
        win::trace::SetCallback([this](std::string_view line) { traces.emplace_back(line); });
    }
    void TearDown() override
    {
        // Both hooks capture this fixture and are global, so they are removed before it goes away.
        // Left in place, a later test would call into a destroyed object.
        win::trace::SetNone();
        win::SetShellSpawnHook(nullptr);
        CoreTest::TearDown();
    }

    ZxMember* Member(const std::string& name, const std::string& realName)
    {
        auto* member = new ZxMember();
        member->info()->setName(name);
        // The cast result is used without a check, so the member's info must be a ZxMemberInfo.
        // Both names are set before the member joins the room's list.
        dynamic_cast<ZxMemberInfo*>(member->info())->setRealName(realName);
        Place().list0()->addChild(member);
        return member;
    }

    std::vector<std::string> traces;
};

TEST_F(AppServicesTest, PresenceLinesCarryTheLocalTime)
{
    win::SYSTEMTIME local{};
    local.wYear = 2026;
    local.wMonth = 3;
    local.wDay = 4;
    local.wHour = 9;
    local.wMinute = 5;
    local.wSecond = 7;
    // Freezes the local time the lines are stamped with. Single digits come out padded: 9, 5 and 7
    // read 09:05:07.
    win::clock::UseVirtual(1000000, &local);
    commandUi.answers["HasActiveChatPage"] = true;
    ZxMember* ann = Member("ann", "Ann A.");
    fakes.Take();
    // Until ShowEnterLeave is set nothing is logged, not even the query for an active chat page.
    // The first argument chooses the wording: false for entered, true for left.
    app->LogRoomPresence(false, ann);
    EXPECT_EQ(fakes.Take(), "");
    app->GetSettings().ShowEnterLeave = 1;
    app->LogRoomPresence(false, ann);
    EXPECT_EQ(fakes.Take(), "HasActiveChatPage() | GetColor(3) | "
                            "AddTranscriptLine(\"***\", \"[ ann entered the room @ 09:05:07 ]\", 1122867)");
    // With namesDisplay at 1 the line shows the real name "Ann A." in place of the nickname "ann".
    app->m_signOn.namesDisplay = 1;
    app->LogRoomPresence(true, ann);
    EXPECT_EQ(fakes.Take(), "HasActiveChatPage() | GetColor(3) | "
                            "AddTranscriptLine(\"***\", \"[ Ann A. left the room @ 09:05:07 ]\", 1122867)");
    // Groups and null elements are not logged.
    app->LogRoomPresence(true, Place().list0());
    app->LogRoomPresence(true, nullptr);
    EXPECT_EQ(fakes.Take(), "");
}

TEST_F(AppServicesTest, DebugLinesOnlyWhileDebugIsExactlyOne)
{
    commandUi.answers["HasActiveChatPage"] = true;
    // A plain test for non-zero would let 2 and -1 through, so they are tried beside 0. The empty
    // log shows that the chat page is not queried either.
    for (int debug : {0, 2, -1}) {
        app->GetSettings().IsDebug = debug;
        app->AddDebugLine("x");
        EXPECT_EQ(fakes.Take(), "") << debug;
    }
    app->GetSettings().IsDebug = 1;
    app->AddDebugLine("From: ann");
    EXPECT_EQ(fakes.Take(), "HasActiveChatPage() | AddTranscriptLine(\"--DEBUG->\", \"From: ann\", 255)");
}

TEST_F(AppServicesTest, ConnectingStatus)
{
    app->SetServerHost("chat.example.net");
    fakes.Take();
    app->ShowConnectingStatus();
    EXPECT_EQ(fakes.Take(), "SetStatusText(\"Connecting to chat.example.net...\", 1)");
}

TEST_F(AppServicesTest, ExternalAddressesFollowTheAddressPolicy)
{
    struct Case
    {
        const char* address;
        const char* effects;
    };
    // The scheme is matched without regard to case, yet the address is passed on as it was
    // written, blank included. A zx address goes to the client's own HandleLink, and the last
    // three are refused with one trace each.
    const Case cases[] = {
        {"http://www.example.net/a b", "spawn: xdg-open http://www.example.net/a b"},
        {"HTTPS://www.example.net/", "spawn: xdg-open HTTPS://www.example.net/"},
        {"zx://chat.example.net/lobby", "HandleLink(\"zx://chat.example.net/lobby\")"},
        {"file:///etc/passwd", ""},
        {"mailto:a@example.net", ""},
        {"/usr/bin/xterm", ""},
    };
    fakes.Take();
    for (const Case& c : cases) {
        app->OpenUrlExternal(c.address);
        EXPECT_EQ(fakes.Take(), c.effects) << c.address;
    }
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0], "Address refused: scheme \"file\", host \"\", 18 bytes");
}

TEST_F(AppServicesTest, TheProfilePageEncodesTheNickname)
{
    app->m_signOn.profileUrl = "http://www.example.net/profile";
    fakes.Take();
    // The blank becomes "+", "&" becomes "%26" and "=" becomes "%3D". The whole nickname thus
    // stays the value of one user parameter and cannot add a second.
    app->OpenProfilePage("a b&user=c");
    EXPECT_EQ(fakes.Take(), "spawn: xdg-open http://www.example.net/profile?user=a+b%26user%3Dc");
}

TEST_F(AppServicesTest, ALocateAnswerForAnotherNicknameChangesNothing)
{
    TmblList empty(0);
    app->m_pendingImName = "ann";
    EXPECT_FALSE(app->OnLocateResult("bob", empty));
    // The nickname is compared with its case, so "Ann" does not answer a lookup for "ann", and the
    // pending name is kept for the right answer.
    EXPECT_FALSE(app->OnLocateResult("Ann", empty));
    EXPECT_EQ(app->m_pendingImName, "ann");
    // Runs whatever was posted, so an effect put off until later would show in the log too.
    RunPosted();
    EXPECT_EQ(fakes.Take(), "");
    // Nothing pending: an empty nickname is no match either.
    app->m_pendingImName.clear();
    EXPECT_FALSE(app->OnLocateResult("", empty));
}

} // namespace

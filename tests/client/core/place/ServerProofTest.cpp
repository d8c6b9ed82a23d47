// The server's proof as the place checks it: only the 22-character token of the machine token
// and the nickname under the key of the authentication URL proves the server.

#include "lib/zx/ZxServiceRecord.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;
using coretest::ReferenceKey;
using coretest::ReferenceToken;

class ServerProofTest : public CoreTest
{
protected:
    bool Answer(const std::string& text)
    {
        ZxServiceRecord service;
        service.id = 5;
        service.number = 289;
        app->m_serverAuthenticated = 0;
        Place().serviceReplied(5, service, 0, text, TmblBuffer());
        return app->m_serverAuthenticated != 0;
    }
};

TEST_F(ServerProofTest, OnlyTheExactTokenProvesTheServer)
{
    app->SetServerHost("chat.example.net");
    app->m_machineToken = "gAAAAAAAAAAAAAAAAAAAAB";
    app->m_signOn.authenticationUrl = "http://auth.example.net/signon/check";
    // With an identity section for the server its nickname enters the proof.
    app->GetSettings().SetServerNickName("Rolf", "chat.example.net");
    const std::string good = ReferenceToken("gAAAAAAAAAAAAAAAAAAAAB"
                                            "Rolf",
                                            ReferenceKey("http://auth.example.net/signon/check"));
    ASSERT_EQ(good.size(), 22u);
    std::string lastChanged = good;
    lastChanged.back() = lastChanged.back() == 'A' ? 'B' : 'A';
    struct Case
    {
        std::string answer;
        bool proves;
    };
    const Case cases[] = {
        {good, true},
        {good.substr(0, 21), false},
        {good + "A", false},
        {lastChanged, false},
        {"", false},
        // The client's own proof (under the login user name's key) is no answer.
        {ReferenceToken("gAAAAAAAAAAAAAAAAAAAAB"
                        "Rolf",
                        ReferenceKey("")),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answer(c.answer), c.proves) << c.answer;
    // Every reply of the service also goes on to the game control.
    EXPECT_NE(fakes.Take().find("SendFromService(5, 5, 0"), std::string::npos);
}

TEST_F(ServerProofTest, ALineBeforeTheProofEndsTheProgramOnceAfterTheBox)
{
    // No service 289 on this server: nothing is awaited, the rule applies at once.
    fakes.Take();
    Place().said(nullptr, 5, "hi", TmblBuffer());
    Place().said(nullptr, 5, "again", TmblBuffer());
    RunPosted();
    EXPECT_EQ(fakes.Take(),
              "NotifySay(0, \"\", \"hi\", 0 bytes, 1) | NotifySay(0, \"\", \"again\", 0 bytes, 1) | "
              "box: You are trying to connect to an illegal ZX server.\nThe program will now exit. | "
              "HideChatWindow() | CloseDirectoryWindow()");
    EXPECT_EQ(boxInsideCallback, std::vector<bool>{false});
}

} // namespace

// Signing on against the test server: the hello's named values, the machine token, the sign-on
// bytes as the documented mapping gives them, and one attempt for a repeated connect.

#include "lib/tmbl/TmblDebug.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreServerTest;
using coretest::ReferenceKey;
using coretest::ReferenceToken;
using zxserver::NamedValue;

class SignOnServerTest : public CoreServerTest
{
};

// The sign-on message as the mapping gives it: handle 0, the name and network code, type 0x100,
// and the text as a protocol string inside the blob.
std::string SignOnBytes(const std::string& name, uint8_t network, const std::string& text)
{
    char head[64];
    std::snprintf(head, sizeof head, "00 0b 00 00 00 | 00 %02x", static_cast<unsigned>(name.size()));
    char tail[64];
    std::snprintf(tail, sizeof tail, "| %02x | 01 00 | 00 00 00 %02x 00 %02x", network,
                  static_cast<unsigned>(text.size() + 2), static_cast<unsigned>(text.size()));
    return zxserver::hexText(
        zxserver::hexBytes(std::string(head) + " '" + name + "' " + tail + " '" + text + "'"));
}

TEST_F(SignOnServerTest, NamedValuesTokenAndTheSignOnOfAMember)
{
    zxserver::ServerConfig config;
    config.namedValues = zxserver::signOnNamedValues();
    // No sign-on page: the client signs on at once. A later duplicate wins.
    config.namedValues.push_back(NamedValue::Text(1009, ""));
    config.namedValues.push_back(NamedValue::Text(1000, "Second Title"));
    StartServer(config);
    machineId.serial = "WD-0042";
    app->SetStoredNickname("Rolf");
    app->SetStoredPassword("secret");
    ASSERT_TRUE(ConnectAndSignOn());

    struct Case
    {
        std::string SignOnTexts::*field;
        const char* value;
    };
    const Case cases[] = {
        {&SignOnTexts::serverTitle, "Second Title"},
        {&SignOnTexts::text1001, "Signed on to the loopback community."},
        {&SignOnTexts::directoryUrl, "http://127.0.0.1/directory"},
        {&SignOnTexts::text1003, "Welcome"},
        {&SignOnTexts::webHelpUrl, "http://127.0.0.1/help"},
        {&SignOnTexts::releaseNotesUrl, "http://127.0.0.1/release-notes"},
        {&SignOnTexts::browserHomePage, "http://127.0.0.1/home"},
        {&SignOnTexts::loginUserName, "loopbackuser"},
        {&SignOnTexts::page32898Url, "http://127.0.0.1/page32898"},
        {&SignOnTexts::authenticationUrl, ""},
        {&SignOnTexts::secondDirectoryPage, "http://127.0.0.1/directory2"},
        {&SignOnTexts::thirdDirectoryPage, "http://127.0.0.1/directory3"},
        {&SignOnTexts::profileUrl, "http://127.0.0.1/profile"},
        {&SignOnTexts::gamesPageUrl, "http://127.0.0.1/page32877"},
        {&SignOnTexts::communityCenterUrl, "http://127.0.0.1/community"},
        {&SignOnTexts::favouritesUrl, "http://127.0.0.1/favourites"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app->m_signOn.*c.field, c.value) << c.value;
    EXPECT_EQ(app->m_signOn.namesDisplay, 7u);
    EXPECT_EQ(app->m_signOn.pendingDirectoryPage, 2);
    EXPECT_EQ(app->GetWordList().GetCount(), 1u);

    const std::string token = ReferenceToken("WD-0042", ReferenceKey("loopbackuser"));
    EXPECT_EQ(app->m_machineToken, token);
    const std::string proof = ReferenceToken(token + "Rolf", "secret");
    EXPECT_EQ(SentBy(1, "00 0b"), std::vector<std::string>{SignOnBytes("Rolf", 2, token + ":" + proof)});
    // The server reads it by the same mapping.
    ASSERT_EQ(places->model()->signOns().size(), 1u);
    const zxserver::SignOnRequest read = places->model()->signOns()[0]; // a copy, taken while held
    EXPECT_TRUE(read.mapped);
    EXPECT_EQ(read.token, token);
    EXPECT_EQ(read.proof, proof);
}

TEST_F(SignOnServerTest, GuestSendsTheTokenAlone)
{
    zxserver::ServerConfig config;
    config.namedValues = {NamedValue::Text(1007, "short")};
    StartServer(config);
    machineId.serial = "S1";
    app->SetStoredNickname("Ann");
    app->SetStoredPassword("secret");
    app->SetGuestFlag(true);
    ASSERT_TRUE(ConnectAndSignOn());
    const std::string token = ReferenceToken("S1", ReferenceKey("short"));
    EXPECT_EQ(SentBy(1, "00 0b"), std::vector<std::string>{SignOnBytes("Ann", 1, token)});
    ASSERT_EQ(places->model()->signOns().size(), 1u);
    EXPECT_TRUE(places->model()->signOns()[0].mapped);
    EXPECT_EQ(places->model()->signOns()[0].proof, "");
}

TEST_F(SignOnServerTest, ARepeatedConnectToTheSameHostStartsOneAttempt)
{
    StartServer({});
    EXPECT_EQ(app->GetConnection().connect("127.0.0.1", server->port()), 0u);
    EXPECT_EQ(app->GetConnection().connect("127.0.0.1", server->port()), 0u);
    ASSERT_TRUE(Until([&] { return app->GetConnection().isConnected(); }));
    pump->settle();
    EXPECT_EQ(server->connections(), 1);
}

TEST_F(SignOnServerTest, TheCommunityPortIsLeftToTheLibrarysPortSwitch)
{
    // The community port goes out as 0: the library's server-port switch (pointed here at the
    // test server) decides. Nothing listens on 1533, so a port carried as given would not reach it.
    StartServer({});
    folder.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    tmblResetDebugCache();
    app->SetStoredNickname("Rolf");
    app->SetServerHost("127.0.0.1");
    ASSERT_EQ(app->GetSettings().UseFTPTunnel, 0);
    EXPECT_EQ(app->Connect(), 0u);
    bool signedOn = Until([&] { return Place().signedOn(); });
    tmblResetDebugCache();
    ASSERT_TRUE(signedOn);
    EXPECT_EQ(server->connections(), 1);
    ASSERT_EQ(places->model()->signOns().size(), 1u);
    EXPECT_EQ(places->model()->signOns()[0].name, "Rolf");
}

} // namespace

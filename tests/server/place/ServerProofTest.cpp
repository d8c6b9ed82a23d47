// The server's side of the proof exchange: its own token encoder and keys pinned by literal
// tokens, its HMAC-MD5 by the published test vector, and the exchange through the model with the
// literal reply that carries its proof.

#include "server/services/ServerProof.h"

#include "tests/server/place/PlaceModelFixture.h"

#include <cstdint>
#include <string>

namespace placemodeltest {

using zxserver::NamedValue;
using zxserver::ProofAnswer;
using zxserver::ProofExchange;
using zxserver::ServerConfig;

TEST(ServerProofTest, TokenTextTakesSixBitsPerCharacterLeastSignificantBitFirst)
{
    struct Case
    {
        uint8_t digest[16];
        const char* token;
    };
    const Case cases[] = {
        {{0}, "AAAAAAAAAAAAAAAAAAAAAA"},
        // Bit 0 is the first and most significant bit of the first character's index (32).
        {{0x01}, "gAAAAAAAAAAAAAAAAAAAAA"},
        // Bit 127 is the second bit of the last character, followed by four zero bits (16).
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, "AAAAAAAAAAAAAAAAAAAAAQ"},
        {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
         "/////////////////////w"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zxserver::tokenText(c.digest), c.token);
}

TEST(ServerProofTest, KeysAreTheLastSixteenBytesOrTheTextPaddedWithZeros)
{
    EXPECT_EQ(zxserver::proofKey("login"), std::string("login\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(zxserver::proofKey("http://example.com/auth/check"), "e.com/auth/check");
    EXPECT_EQ(zxserver::proofKey(""), std::string(16, '\0'));
}

TEST(ServerProofTest, ProofIsTheTokenOfHmacMd5)
{
    // The published HMAC-MD5 vector: key 16 bytes of 0x0b, "Hi There" gives
    // 92 94 72 7a 36 38 bb 1c 13 f4 8e f8 15 8b fc 9d.
    EXPECT_EQ(zxserver::proofText(std::string(16, '\x0b'), "Hi There"), "SSlOXmwc3TjIL3EfqNE/uQ");
    EXPECT_EQ(zxserver::proofText("http://auth/url", "TOKENAnn"), "2yOyu802zsZGFmusCzHMZw");
    EXPECT_EQ(zxserver::proofText("xx http://example.com/auth/check", "TOKENAnn"),
              zxserver::proofText("http://example.com/auth/check", "TOKENAnn"))
        << "only the last 16 bytes key it";
}

TEST(ServerProofTest, ExchangeComesFromTheServersServiceAndSignOnValues)
{
    ServerConfig config;
    config.services.push_back({5, 100, 0, {}});
    config.services.push_back({7, 289, 0, {}});
    config.namedValues = {NamedValue::Text(1007, "first"), NamedValue::Text(1007, "login"),
                          NamedValue::U32(1009, 3), NamedValue::Text(1009, "http://auth/url")};
    ProofExchange exchange = ProofExchange::from(config);
    EXPECT_EQ(exchange.serviceId, 7u);
    EXPECT_EQ(exchange.loginUserName, "login") << "a later value of a key wins";
    EXPECT_EQ(exchange.authenticationUrl, "http://auth/url");
    EXPECT_EQ(ProofExchange::from(ServerConfig{}).serviceId, 0u) << "no service 289: no exchange";
}

class ServerProofExchangeTest : public PlaceModelTest
{
public:
    ServerProofExchangeTest()
    {
        model.proofExchange().serviceId = 7;
        model.proofExchange().loginUserName = "login";
        model.proofExchange().authenticationUrl = "http://auth/url";
        signOn(1, "Ann");
        to(1);
    }
    // Ann's request of kind 28 to service 7 with that text and request value 4.
    void request(const std::string& text)
    {
        WireWriter w(28);
        w.u32(100).u32(4).u16(28).str(text).blob("").u32(7);
        model.receive(1, w.take());
    }
};

TEST_F(ServerProofExchangeTest, ServerAnswersWithItsProofOrAsTheTestAsks)
{
    // The client's proof for token "TOKEN" and nickname "Ann" under the key of "login".
    const std::string clientProof = "3gEo/PCxg7j/gHBXA/msXA";
    struct Case
    {
        ProofAnswer answer;
        const char* nickname;  // nullptr: the sign-on name
        const char* replyText; // nullptr: no reply
    };
    const Case cases[] = {
        {ProofAnswer::Proof, nullptr, "2yOyu802zsZGFmusCzHMZw"},
        {ProofAnswer::Proof, "Nick", "Or2bCii3130Ju1WMcaPqhA"},
        {ProofAnswer::AlteredProof, nullptr, "2yOyu802zsZGFmusCzHMZA"},
        {ProofAnswer::Text, nullptr, "short"},
        {ProofAnswer::Silent, nullptr, nullptr},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        model.proofExchange().answer = c.answer;
        model.proofExchange().answerText = "short";
        model.proofExchange().nickname.reset();
        if (c.nickname)
            model.proofExchange().nickname = c.nickname;
        request("TOKEN:" + clientProof);
        if (!c.replyText) {
            EXPECT_TRUE(to(1).empty());
        } else {
            // Ann's id, the request's value, kind 28, the text, an empty block, service 7.
            std::string text(c.replyText);
            WireWriter len;
            len.u16(uint16_t(text.size()));
            EXPECT_EQ(to(1), one(("00 1d 00 00 00 00 64 00 00 00 04 00 1c " + hexText(len.take()) + " '" +
                                  text + "' 00 00 00 00 00 00 00 07")
                                     .c_str()))
                << c.replyText;
        }
        ASSERT_EQ(model.proofRequests().size(), ++n);
        const zxserver::ProofRequest& seen = model.proofRequests().back();
        EXPECT_EQ(seen.member, "Ann");
        EXPECT_EQ(seen.token, "TOKEN");
        EXPECT_EQ(seen.clientProof, clientProof);
        EXPECT_EQ(seen.clientProofHolds, c.nickname == nullptr) << "the proof was made for Ann";
        EXPECT_EQ(seen.answer, c.replyText ? c.replyText : "");
    }
}

TEST_F(ServerProofExchangeTest, RequestWithoutProofIsAProblemAndOtherKindsAreServicedAsBefore)
{
    request("TOKEN");
    EXPECT_TRUE(to(1).empty());
    EXPECT_EQ(model.problems().size(), 1u);
    EXPECT_TRUE(model.proofRequests().empty());
    // Another kind to the same service (neither proof nor moderation) is an ordinary request: not
    // listed, so refused with 602.
    WireWriter w(28);
    w.u32(100).u32(4).u16(5).str("").blob("k").u32(7);
    model.receive(1, w.take());
    EXPECT_EQ(to(1), one("00 1e 00 00 00 00 64 00 00 00 04 00 00 00 07 02 5a"));
}

} // namespace placemodeltest

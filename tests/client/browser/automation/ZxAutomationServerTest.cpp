// The automation endpoint between the DDE server and its owner: requests, pokes and their
// ownership, the endpoint's life, and advises sent.

#include "client/browser/automation/ZxAutomationServer.h"
#include "client/browser/dde/TmblDdeItem.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxDdeFields.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/browser/messages/ZxVersionMsg.h"
#include "tests/client/browser/DdeLayerTestSupport.h"

#include <string>

namespace win::test {
namespace {

// A message whose code the service table does not have.
class StrayCodeMsg : public ZxDdeMessage
{
public:
    StrayCodeMsg() : ZxDdeMessage(kSingleForm) {}
    // The service table has no entry for 2307, so a send of this message must fail at the lookup
    // of its item; the request and poke tests use the same number for a code without a class.
    int32_t typeCode() const override { return 2307; }

protected:
    void walkFields(ZxDdeFields&) override {}
};

// Builds the string byte by byte because the encodings contain zero bytes, where a plain C string
// literal would end early.
std::string Raw(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

class ZxAutomationServerTest : public DdeLayerFixture
{
protected:
    // Creates the endpoint but does not start it, so requests and pokes reach it directly and a
    // send fails until a test calls start(). A failed assertion here keeps the test body from
    // running, which is why the tests use owner.endpoint() without a null check.
    void SetUp() override
    {
        DdeLayerFixture::SetUp();
        ASSERT_EQ(owner.create(1, kTestModule), 1);
    }

    // A request as the DDE server makes it: the answer, or "<refused>".
    std::string ask(int32_t typeCode, int32_t parameter = 0)
    {
        // On success the caller owns the array and frees it with delete[], after Bytes has copied
        // it. A refusal must leave the pointer null; the second refusal text makes a leftover
        // buffer show up as a mismatch.
        uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!owner.endpoint()->request(typeCode, &data, &length, parameter))
            return data == nullptr ? "<refused>" : "<refused, with data>";
        std::string bytes = Bytes(data, length);
        delete[] data;
        return bytes;
    }

    // Passes the length explicitly, so zero bytes inside the message count and an empty string
    // arrives as length 0.
    int poke(int32_t typeCode, const std::string& bytes)
    {
        return owner.endpoint()->poke(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<uint32_t>(bytes.size()), typeCode);
    }

    ScriptedAutomationOwner owner;
};

TEST_F(ZxAutomationServerTest, RequestsAreAnsweredByTheOwnerExceptTheVersion)
{
    owner.answers[kZxDdePlaceInfo] = [](ZxDdeMessage& m) {
        // The cast to a reference throws if the endpoint made a message of another class for this
        // code, so a wrong class cannot pass unnoticed.
        auto& info = dynamic_cast<ZxPlaceInfoMsg&>(m);
        info.m_community.assign("srv");
        info.m_placeName.assign("Lobby");
    };
    EXPECT_EQ(ask(kZxDdeVersion), Raw({0x00, 0x00, 0x01, 0x00}));
    EXPECT_TRUE(owner.asked.empty()); // the endpoint answers the version itself

    // A string is a two-byte count, low byte first, then its characters, and a comma stands
    // between fields: 2+3 bytes for "srv", the comma, 2+5 for "Lobby", 13 in all.
    EXPECT_EQ(ask(kZxDdePlaceInfo), Raw({3, 0, 's', 'r', 'v', ',', 5, 0, 'L', 'o', 'b', 'b', 'y'}));
    EXPECT_EQ(ask(kZxDdeIdInfo, 1234), "<refused>"); // the owner has no answer
    ASSERT_EQ(owner.asked.size(), 2u);
    EXPECT_EQ(owner.asked[1].typeCode, 1792);
    EXPECT_EQ(owner.asked[1].parameter, 1234);
    // These codes are refused before the owner is consulted, so the count of questions stays at
    // two.
    for (int32_t code : {2307, 2560, -1})
        EXPECT_EQ(ask(code), "<refused>") << code;
    EXPECT_EQ(owner.asked.size(), 2u);

    // An answer too long for one data item is not given at all.
    owner.answers[kZxDdeMyInfo] = [](ZxDdeMessage& m) {
        auto& info = dynamic_cast<ZxMyInfoMsg&>(m);
        // Each name fits a two-byte count, which reaches 65535, so it is the sum of over 120000
        // bytes that causes the refusal.
        const std::string big(60000, 'n');
        info.m_name.assign(big.c_str());
        info.m_fullName.assign(big.c_str());
    };
    EXPECT_EQ(ask(kZxDdeMyInfo), "<refused>");
    EXPECT_TRUE(owner.traces.contains("too long"));

    // Without an owner nothing is answered, not even the version.
    ZxAutomationServer orphan(nullptr, kTestModule);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(orphan.request(kZxDdeVersion, &data, &length, 0), 0);
    EXPECT_EQ(orphan.receive(kZxDdeVersion, 0), nullptr);
}

TEST_F(ZxAutomationServerTest, PokesAreAcknowledgedAndEachMessageHasExactlyOneOwner)
{
    owner.queuedCodes = {kZxDdeSay};
    // A poked Say begins with its text; the encoding that is sent has a number and a name in front
    // of it. Here: "hi", an empty block, the target kind 5 and a zero, the numbers in four bytes
    // each.
    const std::string sayHi = Raw({2, 0, 'h', 'i', ',', 0, 0, ',', 5, 0, 0, 0, ',', 0, 0, 0, 0});
    const std::string moveTo = Raw({12, 0, 0, 0, ',', 34, 0, 0, 0});
    struct Case
    {
        const char* what;
        int32_t code;
        std::string bytes;
        // The return value of this one poke, whereas executed and queued are running totals after
        // the row. The order of the rows therefore matters, and a new row shifts the totals below
        // it.
        int acknowledged;
        size_t executed;
        size_t queued;
    };
    // A malformed body is still acknowledged with 1, but neither total moves: the wrong separator
    // and the Move cut after six of its nine bytes leave both at 1. Only the code without a class
    // returns 0.
    const Case cases[] = {
        {"a Say the owner queues", kZxDdeSay, sayHi, 1, 0, 1},
        {"a Move it executes", kZxDdeMove, moveTo, 1, 1, 1},
        {"a Say with ';' for ','", kZxDdeSay, Raw({2, 0, 'h', 'i', ';', 0, 0}), 1, 1, 1},
        {"a Move cut short", kZxDdeMove, moveTo.substr(0, 6), 1, 1, 1},
        {"an EnterRoom, which a client sends empty", kZxDdeEnterRoom, "", 1, 2, 1},
        {"a second Say", kZxDdeSay, sayHi, 1, 2, 2},
        {"a code without a class", 2307, sayHi, 0, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(poke(c.code, c.bytes), c.acknowledged) << c.what;
        EXPECT_EQ(owner.executed.size(), c.executed) << c.what;
        EXPECT_EQ(owner.queue.size(), c.queued) << c.what;
    }
    EXPECT_EQ(owner.executed[0].typeCode, kZxDdeMove);
    // The encoding equals the poked bytes, so both numbers, 12 and 34, came through decoding
    // intact.
    EXPECT_EQ(owner.executed[0].encoding, moveTo);
    // The queued messages are whole: the owner runs and deletes them later.
    ASSERT_EQ(owner.queue.size(), 2u);
    EXPECT_STREQ(dynamic_cast<ZxSayMsg&>(*owner.queue[0]).m_text.c_str(), "hi");
    EXPECT_EQ(dynamic_cast<ZxSayMsg&>(*owner.queue[1]).m_targetKind, 5u);
}

TEST_F(ZxAutomationServerTest, AHandleMakesOneEndpointOfKind1WithAModule)
{
    ZxAutomationHandle handle;
    // Until create() succeeds there is no endpoint, and these calls must cope with that: they
    // return 0, and registerMarker() simply returns.
    EXPECT_EQ(handle.start(), 0);
    EXPECT_EQ(handle.stop(), 0);
    handle.registerMarker();
    ZxVersionMsg version;
    EXPECT_EQ(handle.send(&version), 0);
    EXPECT_EQ(handle.create(0, kTestModule), 0);
    EXPECT_EQ(handle.create(1, nullptr), 0);
    EXPECT_EQ(handle.endpoint(), nullptr);
    EXPECT_EQ(handle.create(1, kTestModule), 1);
    ZxAutomationServer* first = handle.endpoint();
    ASSERT_NE(first, nullptr);
    // A second create() is refused even with valid arguments and must keep the existing endpoint,
    // as pointers to it may already be held.
    EXPECT_EQ(handle.create(1, kTestModule), 0);
    EXPECT_EQ(handle.endpoint(), first);
}

TEST_F(ZxAutomationServerTest, SendPostsTheEncodingToTheItemOfItsCodeWhileTheServiceRuns)
{
    ZxVersionMsg version;
    EXPECT_EQ(owner.send(&version), 0); // not started
    ASSERT_EQ(owner.start(), 1);
    EXPECT_EQ(owner.start(), 0);
    TmblDdeServer* server = owner.endpoint()->server();
    ASSERT_NE(server, nullptr);

    ZxSayMsg say(5, "Al", "hi", nullptr, 0, 5, 0);
    EXPECT_EQ(owner.send(&say), 1);
    TmblDdeItem* item = server->findItem(kZxDdeSay);
    ASSERT_NE(item, nullptr);
    // The fields take 4, 4, 4, 2, 4 and 4 bytes, and five commas bring the total to 27, the length
    // checked again after the oversized send.
    EXPECT_EQ(Bytes(item->data(), item->length()),
              Raw({5,   0, 0, 0,   ',', 2, 0, 'A', 'l', ',', 2, 0, 'h', 'i',
                   ',', 0, 0, ',', 5,   0, 0, 0,   ',', 0,   0, 0, 0}));

    StrayCodeMsg stray;
    EXPECT_EQ(owner.send(&stray), 0);

    // An encoding longer than one data item is not sent, and not cut: the item keeps its bytes.
    const std::string text(65535, 't');
    // 65535 is the largest value a two-byte count can hold, so text and block are each valid
    // alone. Together with 25 bytes for the other parts they make 131095, too much for one item.
    const std::string block(65535, 'b');
    ZxSayMsg big(5, "Al", text.c_str(), block.data(), uint32_t(block.size()), 5, 0);
    EXPECT_GT(big.encodedSize(), kMaxDdeDataBytes);
    EXPECT_EQ(owner.send(&big), 0);
    EXPECT_EQ(item->length(), 27u);
    EXPECT_TRUE(owner.traces.contains("too long"));

    EXPECT_EQ(owner.stop(), 1);
    EXPECT_EQ(owner.send(&say), 0);
    EXPECT_EQ(owner.start(), 0); // a stopped endpoint does not start again
}

} // namespace
} // namespace win::test

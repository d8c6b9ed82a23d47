/*
 * Tests both directions of CBLProt: the bytes its Send methods pass to Transmit, and the callbacks
 * Parse makes for the bodies it is given. RecordingProt is the protocol and its own receiver in
 * one, so sent messages and events gather in the same object. Order matters: until a hello has
 * been parsed, sends are refused, and the handle that came with the latest hello goes out with
 * what is sent afterwards.
 */
#include "buddylist/core/CBLProt.h"

#include "buddylist/core/CNameList.h"
#include "tests/buddylist/core/NdrBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestotest::Bytes;
using kestotest::Literal;

class RecordingProt : public CBLProt, private IBLProtReceiver
{
public:
    // Hands out this while sent and events are not constructed yet, so the base constructor must
    // not call back into the receiver.
    RecordingProt() : CBLProt(this) {}

    struct Sent
    {
        uint32_t handle;
        uint8_t code;
        Bytes body;
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    std::vector<Sent> sent;
    std::vector<std::string> events;
    // What Transmit returns; a value other than 0 plays a failed send.
    int transmitResult = 0;

protected:
    void OnHello() override { events.push_back("hello"); }
    void OnPresence(bool online, const std::string& name, uint32_t number) override
    {
        events.push_back((online ? "on " : "off ") + name + " " + std::to_string(number));
    }
    int Transmit(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length) override
    {
        // Copies the bytes, so an earlier record stays as it was whatever happens to the sender's
        // buffer.
        sent.push_back({handle, code, Bytes(bytes, bytes + length)});
        return transmitResult;
    }
    void OnError(const std::string& text) override { events.push_back("error " + text); }
};

CNameList Names(std::initializer_list<const char*> names)
{
    CNameList list;
    for (const char* name : names)
        list.Add(name, 0, false);
    return list;
}

// Brings the protocol to the state in which it may send, and drops the hello event so that tests
// compare only their own.
void Hello(RecordingProt& prot, uint32_t handle)
{
    prot.Parse(handle, 'h', nullptr, 0);
    prot.events.clear();
}

TEST(CBLProtTest, RequestsWriteTheirBodies)
{
    struct Case
    {
        const char* what;
        std::function<int(CBLProt&)> send;
        uint8_t code;
        Bytes body;
    };
    // A name goes out as a two-byte length, high byte first, then its letters in lower case
    // without blanks: "Joe Smith" is 0, 8, "joesmith". A list has a two-byte count before its
    // names. The state body is therefore a four-byte 1, a one-byte 1, the count 2 with two names,
    // a one-byte 1 and the count 0.
    const std::vector<Case> cases = {
        {"state",
         [](CBLProt& p) {
             CNameList watch = Names({"Joe Smith", "ann"});
             CNameList none;
             return p.SendState(1, 1, watch, 1, none);
         },
         0x53, Literal(0, 0, 0, 1, 1, 0, 2, 0, 8, "joesmith", 0, 3, "ann", 1, 0, 0)},
        {"add", [](CBLProt& p) { return p.SendAdd("Joe Smith"); }, 0x41, Literal(0, 8, "joesmith")},
        {"remove", [](CBLProt& p) { return p.SendRemove("ANN"); }, 0x52, Literal(0, 3, "ann")},
        {"visibility",
         [](CBLProt& p) {
             CNameList allowed = Names({"Sam X"});
             return p.SendVisibility(0, allowed);
         },
         0x4E, Literal(0, 0, 1, 0, 4, "samx")},
        {"visible", [](CBLProt& p) { return p.SendVisible(0); }, 0x56, Literal(0)},
    };
    for (const auto& c : cases) {
        RecordingProt prot;
        EXPECT_EQ(c.send(prot), 602) << c.what << " before hello";
        EXPECT_TRUE(prot.sent.empty()) << c.what;
        EXPECT_EQ(prot.events, std::vector<std::string>{"error ServiceID not set"}) << c.what;

        Hello(prot, 0xABCD);
        EXPECT_EQ(c.send(prot), 0) << c.what;
        ASSERT_EQ(prot.sent.size(), 1u) << c.what;
        EXPECT_EQ(prot.sent[0], (RecordingProt::Sent{0xABCD, c.code, c.body})) << c.what;
        // Sent a second time, because bytes left over from the first body would show up in front
        // of the second.
        EXPECT_EQ(c.send(prot), 0) << c.what;
        EXPECT_EQ(prot.sent.back().body, c.body) << c.what << ": each body starts afresh";
    }
}

TEST(CBLProtTest, FailedSendsComeBack)
{
    RecordingProt prot;
    Hello(prot, 5);
    prot.transmitResult = 7;
    EXPECT_EQ(prot.SendVisible(1), 7);
    EXPECT_EQ(prot.events, std::vector<std::string>{"error Send failed"});

    // Transmit works again from here, so the next failure can only come from building the body.
    prot.transmitResult = 0;
    prot.sent.clear();
    prot.events.clear();
    // One letter more than 32767, the largest signed 16-bit value. The send returns 1 and Transmit
    // is not reached.
    EXPECT_EQ(prot.SendAdd(std::string(32768, 'a')), 1);
    EXPECT_TRUE(prot.sent.empty()) << "a body whose stream failed is not sent";
    EXPECT_EQ(prot.events, std::vector<std::string>{"error Send failed"});
    EXPECT_EQ(prot.SendAdd("bo"), 0) << "the next body is whole again";
    EXPECT_EQ(prot.sent.back().body, Literal(0, 2, "bo"));
}

TEST(CBLProtTest, ParseDecodesTheThreeMessages)
{
    struct Case
    {
        const char* what;
        uint8_t code;
        Bytes body;
        int result;
        std::vector<std::string> events;
    };
    // A number is four bytes, high byte first: 0, 0, 1, 2 is 1 * 256 + 2 = 258. Code 'u' carries
    // the online list with numbers, then the offline list without them. When the offline list is
    // cut, "a" from the complete online list is not reported either, so both lists must be read
    // before the first callback.
    const std::vector<Case> cases = {
        {"hello", 'h', {}, 0, {"hello"}},
        {"offline needs no number", 'o', Literal(0, 0, 3, "ann"), 0, {"off ann 0"}},
        {"online with its number", 'o', Literal(1, 0, 3, "ann", 0, 0, 1, 2), 0, {"on ann 258"}},
        {"online without a number", 'o', Literal(1, 0, 3, "ann"), 801, {"error Parse error"}},
        {"presence without a name", 'o', Literal(0), 801, {"error Parse error"}},
        {"two empty lists", 'u', Literal(0, 0, 0, 0), 0, {}},
        {"both lists",
         'u',
         Literal(0, 1, 0, 1, "a", 0, 0, 0, 9, 0, 2, 0, 1, "b", 0, 1, "c"),
         0,
         {"on a 9", "off b 0", "off c 0"}},
        {"offline list cut",
         'u',
         Literal(0, 1, 0, 1, "a", 0, 0, 0, 9, 0, 2, 0, 1, "b"),
         801,
         {"error Parse error"}},
        {"online list cut", 'u', Literal(0, 1, 0, 1, "a", 0, 0), 801, {"error Parse error"}},
        {"unknown code", 'S', Literal(0, 0, 0, 0), 801, {"error Unrecognized command code"}},
    };
    for (const auto& c : cases) {
        RecordingProt prot;
        EXPECT_EQ(prot.Parse(77, c.code, c.body.data(), uint32_t(c.body.size())), c.result) << c.what;
        EXPECT_EQ(prot.events, c.events) << c.what;
        // Only a hello may set the handle; the 77 passed along with other codes must leave it at
        // 0.
        EXPECT_EQ(prot.ServiceID(), c.code == 'h' ? 77u : 0u) << c.what;
    }
}

TEST(CBLProtTest, ALaterHelloReplacesTheHandle)
{
    RecordingProt prot;
    Hello(prot, 1);
    Hello(prot, 2);
    EXPECT_EQ(prot.ServiceID(), 2u);
    prot.SendVisible(1);
    EXPECT_EQ(prot.sent.back().handle, 2u);
}

} // namespace

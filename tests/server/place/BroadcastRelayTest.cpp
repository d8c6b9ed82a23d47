// A client's broadcast (message 7) reaches every other client signed on only when the type the
// server holds for its sender is of the staff who may broadcast (base 0x110 or 0x112); from
// anyone else nothing goes out and the refusal is recorded. Who signs on with which type word, and
// which type the server holds instead, decides.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

class BroadcastRelayTest : public PlaceModelTest
{
public:
    BroadcastRelayTest()
    {
        model.setMemberType("Boss", 0x112);
        model.setMemberType("Fake", 0x100);
        signOn(1, "Ann");          // 100
        signOn(2, "Staff", 0x110); // 101
        signOn(3, "Boss");         // 102, held as 0x112
        signOn(4, "Host", 0x111);  // 103, runs events but may not broadcast
        signOn(5, "Fake", 0x112);  // 104, held as an ordinary member whatever it says
        for (int c = 1; c <= 5; ++c)
            to(c);
    }
};

TEST_F(BroadcastRelayTest, OnlyTheBroadcastStaffIsRelayedOthersAreRecorded)
{
    // The record: message URL, text, graphic URL, the picture's bytes, placement 6, reserved,
    // non-rectangular, blink, display mode 1, the second block, reserved, reserved, blink time,
    // the permanent display time, the extra block.
    const char* record = "00 08 'http://m' 00 03 'Hot' 00 05 'p.gif' 00 00 00 03 'GIF' | 00 06 | "
                         "00 00 00 01 00 00 | 00 01 | 00 00 00 00 | 00 00 00 00 00 00 00 0a | "
                         "00 00 00 00";
    struct Case
    {
        const char* name;
        int from;
        const char* sent;    // message 7 as the client sends it: its id, the record, its flag
        const char* relayed; // to every other client; null: nothing, and a refusal
        uint16_t heldType;
    };
    // clang-format off
    const Case cases[] = {
        {"0x110 signed on as such", 2, "00 07 00 | 00 00 00 65 | ", "00 07 00 | 00 00 00 00 | ", 0x110},
        {"0x112 as the server holds it", 3, "00 07 00 | 00 00 00 66 | ", "00 07 00 | 00 00 00 00 | ", 0x112},
        {"an ordinary member", 1, "00 07 00 | 00 00 00 64 | ", nullptr, 0x100},
        {"0x111, privileged but no broadcaster", 4, "00 07 00 | 00 00 00 67 | ", nullptr, 0x111},
        {"0x112 on its sign-on but held ordinary", 5, "00 07 00 | 00 00 00 68 | ", nullptr, 0x100},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t refusedBefore = model.refusedBroadcasts().size();
        model.receive(c.from, hexBytes(std::string(c.sent) + record + " | 01"));
        for (int other = 1; other <= 5; ++other) {
            if (other == c.from)
                EXPECT_TRUE(to(other).empty()) << "the sender hears nothing back";
            else
                EXPECT_EQ(to(other), c.relayed ? one((std::string(c.relayed) + record).c_str())
                                               : std::vector<std::string>{})
                    << other;
        }
        if (c.relayed) {
            EXPECT_EQ(model.refusedBroadcasts().size(), refusedBefore);
            continue;
        }
        ASSERT_EQ(model.refusedBroadcasts().size(), refusedBefore + 1);
        const zxserver::RefusedBroadcast& refused = model.refusedBroadcasts().back();
        EXPECT_EQ(refused.sender, names[c.from]);
        EXPECT_EQ(refused.memberType, c.heldType);
        EXPECT_EQ(hexText(refused.record), hexText(hexBytes(record)));
    }
    EXPECT_TRUE(model.problems().empty());
}

} // namespace placemodeltest

// The auditorium's service in the place model: in an auditorium it keeps what members send it
// with their kinds and answers only a contribution (ADD) of its own accord, with reply 20 naming the
// contribution's option; elsewhere the service echoes as any other; it asks its event question of whoever enters an auditorium it serves; a test makes it
// reply, and a played host says a chat line with its data block to the
// whole place.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

using zxserver::AuditoriumText;

class AuditoriumServiceTest : public PlaceModelTest
{
public:
    static constexpr uint32_t kServiceId = 7;

    // Ann (100) in the auditorium "aud" outside its stage, Bob (101) in the ordinary place "r".
    void SetUp() override
    {
        model.setServices({kServiceId});
        model.setAuditoriumService(kServiceId);
        model.defineAuditorium("aud", 8, {3, 4, "Row"});
        model.definePlace("r", 8);
        signOn(1, "Ann");
        signOn(2, "Bob");
        open(1, "aud", false);
        open(2, "r", false);
        to(1);
        to(2);
    }
    void sendToService(int connection, uint16_t kind, const std::string& text)
    {
        WireWriter w(28);
        w.u32(model.memberId(names[connection])).u32(0).u16(kind).str(text).blob("").u32(kServiceId);
        model.receive(connection, w.take());
    }
};

TEST_F(AuditoriumServiceTest, KeepsTheTextsOfAnAuditoriumAndEchoesElsewhere)
{
    sendToService(1, 3, "VOTE r17 2 3 1 ");
    sendToService(1, 1, "ADD aud 2 -a Why,not");
    sendToService(1, 1, "ADD elsewhere 3 Why?");
    sendToService(2, 4, "ANSWER r9,Because.");
    // Reply 20 (kind 0x14) with the option "2"; nothing for the vote, nor for a contribution that
    // names another place.
    EXPECT_EQ(to(1), one("00 1d 00 00 00 00 64 00 00 00 00 00 14 00 01 32 00 00 00 00 00 00 00 07"));
    EXPECT_EQ(to(2), one("00 1d 00 00 00 00 65 00 00 00 00 00 04 00 16 're: ANSWER r9,Because.' 00 00 00 00 "
                         "00 00 00 07"));
    const std::vector<AuditoriumText> kept{{"Ann", "aud", 3, "VOTE r17 2 3 1 "},
                                           {"Ann", "aud", 1, "ADD aud 2 -a Why,not"},
                                           {"Ann", "aud", 1, "ADD elsewhere 3 Why?"}};
    ASSERT_EQ(model.auditoriumTexts().size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(model.auditoriumTexts()[i].member, kept[i].member);
        EXPECT_EQ(model.auditoriumTexts()[i].place, kept[i].place);
        EXPECT_EQ(model.auditoriumTexts()[i].kind, kept[i].kind);
        EXPECT_EQ(model.auditoriumTexts()[i].text, kept[i].text);
    }
}

TEST_F(AuditoriumServiceTest, RepliesAndTheHostsLineWhenATestAsks)
{
    // Reply 22, the event question: the member's id, request value 0, the kind, the text, an
    // empty block, the service's id.
    EXPECT_TRUE(model.auditoriumReply("Ann", 22, "E1,x"));
    EXPECT_EQ(to(1), one("00 1d 00 00 00 00 64 00 00 00 00 00 16 00 04 'E1,x' 00 00 00 00 00 00 00 07"));
    EXPECT_FALSE(model.auditoriumReply("Cy", 22, "E1,x"));

    // The host (1009) on the stage (1005, after list1 and its three rows) puts up a vote: a chat
    // line (17) to the place (1000) of kind 5 with block 4/6, heard outside the stage too.
    const uint32_t stage = 1005;
    ASSERT_EQ(model.addMember("aud", stage, "Host", {}, 0x112), 1009u);
    to(1);
    EXPECT_TRUE(model.sayFrom("Host", "V1,1 Yes", std::string("\x04\x06", 2)));
    EXPECT_EQ(to(1),
              one("00 0f 00 00 01 00 00 03 f1 00 11 00 00 03 e8 00 05 00 08 'V1,1 Yes' 00 00 00 02 04 06"));
    EXPECT_FALSE(model.sayFrom("Nobody", "x", ""));
}

// Reply 22 with the place's own question, else the one for every auditorium; none in an ordinary
// place or in an auditorium a service of one place does not serve.
TEST_F(AuditoriumServiceTest, AsksItsEventQuestionOfWhoeverEntersAnAuditoriumItServes)
{
    model.defineAuditorium("hall", 8, {3, 4, "Row"});
    model.setEventQuestion("", "ANY");
    model.setEventQuestion("hall", "HALL");
    const std::string any = hexText(hexBytes("00 1d 00 00 00 00 66 00 00 00 00 00 16 00 03 'ANY' 00 00 00 00 "
                                             "00 00 00 07"));
    const std::string hall = hexText(hexBytes("00 1d 00 00 00 00 66 00 00 00 00 00 16 00 04 'HALL' 00 00 00 00 "
                                              "00 00 00 07"));
    signOn(3, "Cy");
    to(3);
    const auto asked = [&](const std::string& url) {
        open(3, url, false);
        std::vector<std::string> questions;
        for (const std::string& frame : to(3))
            if (frame.rfind("00 1d", 0) == 0)
                questions.push_back(frame);
        return questions;
    };
    EXPECT_EQ(asked("aud"), std::vector<std::string>{any});
    EXPECT_EQ(asked("hall"), std::vector<std::string>{hall});
    EXPECT_EQ(asked("r"), std::vector<std::string>{});

    model.addService(kServiceId, "hall");
    EXPECT_EQ(asked("aud"), std::vector<std::string>{}) << "the service serves the hall alone";
    EXPECT_EQ(asked("hall"), std::vector<std::string>{hall});
}

// A service of one place answers there and is unknown elsewhere.
TEST_F(AuditoriumServiceTest, AServiceOfOnePlaceIsUnknownElsewhere)
{
    model.addService(9, "aud");
    for (int connection : {1, 2}) {
        WireWriter w(28);
        w.u32(model.memberId(names[connection])).u32(0).u16(1).str("hi").blob("").u32(9);
        model.receive(connection, w.take());
    }
    const std::vector<std::string> ann = to(1), bob = to(2);
    ASSERT_EQ(ann.size(), 1u);
    EXPECT_EQ(ann[0].substr(0, 5), "00 1d") << "answered in its place";
    ASSERT_EQ(bob.size(), 1u);
    EXPECT_NE(bob[0].substr(0, 5), "00 1d") << "refused elsewhere: " << bob[0];
}

} // namespace placemodeltest

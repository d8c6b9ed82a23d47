// The game service in the place model: it keeps every request, gives each table's open a record
// id of its own and answers an open or a result with the record id and the status a test chose,
// as two big-endian words; other requests get no answer.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

class GameServiceTest : public PlaceModelTest
{
public:
    static constexpr uint32_t kServiceId = 7;

    void SetUp() override
    {
        model.setServices({kServiceId});
        model.setGameService(kServiceId);
        model.definePlace("r", 8);
        signOn(1, "Ann");
        signOn(2, "Bob");
        open(1, "r", false);
        open(2, "r", false);
        to(1);
        to(2);
    }
    void request(int connection, uint16_t kind, const std::string& text, const std::string& data)
    {
        WireWriter w(28);
        w.u32(model.memberId(names[connection])).u32(1).u16(kind).str(text).blob(data).u32(kServiceId);
        model.receive(connection, w.take());
    }
};

TEST_F(GameServiceTest, OpensARecordPerTableAndAnswersOpensAndResults)
{
    request(1, 1, "r", std::string("\x00\x00\x80\xeb", 4));
    request(2, 1, "r", std::string("\x00\x00\x80\xec", 4));
    // The member's id, the request's value, the kind, no text, the record id and status 1.
    EXPECT_EQ(to(1), one("00 1d 00 00 00 00 64 00 00 00 01 00 01 00 00 00 00 00 08 00 00 50 00 00 00 00 01 "
                         "00 00 00 07"));
    EXPECT_EQ(to(2), one("00 1d 00 00 00 00 65 00 00 00 01 00 01 00 00 00 00 00 08 00 00 50 01 00 00 00 01 "
                         "00 00 00 07"));
    request(1, 2, "Bob", std::string("\x00\x00\x50\x00\x00\x00\x00\x02", 8));
    request(1, 6, "", std::string("\x00\x00\x50\x00\x00\x00\x00\x00", 8));
    EXPECT_EQ(to(1), std::vector<std::string>{});

    model.setGameServiceAnswer(zxserver::GameService::Answer::Closed);
    request(1, 5, "", std::string("\x00\x00\x50\x00\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x00", 16));
    EXPECT_EQ(to(1), one("00 1d 00 00 00 00 64 00 00 00 01 00 05 00 00 00 00 00 08 00 00 50 00 00 00 00 00 "
                         "00 00 00 07"));
    model.setGameServiceAnswer(zxserver::GameService::Answer::Silent);
    request(2, 1, "r", std::string("\x00\x00\x80\xeb", 4));
    EXPECT_EQ(to(2), std::vector<std::string>{});

    const std::vector<std::pair<std::string, uint16_t>> kept{{"Ann", 1}, {"Bob", 1}, {"Ann", 2},
                                                             {"Ann", 6}, {"Ann", 5}, {"Bob", 1}};
    ASSERT_EQ(model.gameServiceRequests().size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(model.gameServiceRequests()[i].member, kept[i].first) << i;
        EXPECT_EQ(model.gameServiceRequests()[i].kind, kept[i].second) << i;
    }
    EXPECT_EQ(model.gameServiceRequests()[2].text, "Bob");
    EXPECT_EQ(model.gameServiceRequests()[2].data, std::string("\x00\x00\x50\x00\x00\x00\x00\x02", 8));
}

} // namespace placemodeltest

// The dispatcher of received place operations: the element rule and field checks of each
// opcode (module 3), operations that are ignored, and the dispatch context.

#include "lib/zx/place/ZxPlaceDispatcher.h"

#include "lib/zx/place/ZxDispatchContext.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

namespace {

using namespace placetest;

// Adds a restart to the shared fixture, so that one test can run many cases although a case may
// end the session.
class ZxPlaceDispatcherTest : public PlaceFixture
{
public:
    // Replaces the place with a new one that is signed on and inside the standard room. The order
    // matters: the room can be entered only on the new place, and sent and log are emptied last so
    // that a case sees its own traffic and not that of the setup.
    void fresh()
    {
        delete place;
        place = new TPlace(&log);
        signOn();
        enterStandardRoom();
        sent.clear();
        log.take();
    }
};

WireWriter w()
{
    return WireWriter();
}

// A string followed by one byte of 1. The rows for opcodes 28 and 29 append it after a u16 and a
// u32.
std::string key(const char* name)
{
    return WireWriter().str(name).u8(1).take();
}

// The group info that starts an opcode 10 body, with the seat count as its one variable. The last
// u8 is 0 and no blob follows it, unlike in the picture test below, where that byte is 1 and a
// blob comes next.
std::string info(uint16_t seats)
{
    return WireWriter().u8(0).str("").u8(0).u8(0).u16(0).u16(seats).u16(0).take();
}

TEST_F(ZxPlaceDispatcherTest, ElementRulesAndFieldChecks)
{
    struct Case
    {
        uint32_t element;
        uint16_t opcode;
        std::string body;
        const char* error;
    };
    // A row either sends an operation to an element that does not take it, or spoils a field on
    // one that does. Opcode 12 shows the pattern: on element 20 it gives 3,14; on 11 with an empty
    // body 3,45; on 11 with a complete u32 that names 2, a value that is refused, 3,46. For opcode
    // 10, a seat count of 3 where the other rows have 2 gives 3,38, the same error as a member id
    // that is announced but absent.
    const Case cases[] = {
        {11, 0, w().u16(5).str("u").u8(0).u8(1).u8(1).str("").take(), "3,9"},
        {100, 0, w().u16(5).str("u").u8(0).u8(1).take(), "3,42"},
        {100, 0, w().u16(0).str("u").u8(0).u8(1).u8(1).str("").take(), "3,42"},
        {11, 1, w().str("u").u8(0).u8(1).u8(1).str("").take(), "3,10"},
        {20, 1, w().str("u").u8(1).take(), "3,43"},
        {11, 2, w().u16(1).take(), "3,11"},
        {100, 2, "", "3,44"},
        {11, 3, "", "3,3"},
        {11, 5, "", "3,32"},
        {11, 6, w().u32(20).u8(0).take(), "3,4"},
        {11, 7, w().u32(20).u16(0).u16(1).take(), "3,17"},
        {11, 7, w().u32(20).u16(1).u16(0).take(), "3,17"},
        {11, 8, w().u32(20).u16(0).take(), "3,19"},
        {11, 9, w().u16(1).u32(20).u16(0).take(), "3,35"},
        {11, 9, w().u16(1).u32(12).u16(1).take(), "3,36"},
        {20, 10, info(2) + w().u16(0x202).u32(9).u16(1).u8(1).u32(11).take(), "3,7"},
        {11, 10, info(2) + w().u16(0x102).u32(9).u16(1).u8(1).u32(12).take(), "3,37"},
        {11, 10, info(2) + w().u16(0x202).u32(9).u16(1).u8(2).u32(12).take(), "3,37"},
        {11, 10, info(3) + w().u16(0x202).u32(9).u16(1).u8(1).u32(12).take(), "3,38"},
        {11, 10, info(2) + w().u16(0x202).u32(9).u16(1).u8(1).take(), "3,38"},
        {11, 10, info(2) + w().u16(0x202).u32(9).u16(1).u8(1).u32(20).take(), "3,39"},
        {11, 10, info(2) + w().u16(0x202).u32(9).u16(1).u8(1).u32(11).take(), "3,73"},
        {11, 10, info(0) + w().u16(0x206).u32(9).u16(1).u8(0).u8(0).take(), "3,40"},
        {11, 10, info(4) + w().u16(0x206).u32(9).u16(1).u8(0).take(), "3,40"},
        {20, 11, w().u16(1).u16(0x206).u16(1).take(), "3,8"},
        {11, 11, w().u16(1).u16(0x106).u16(1).take(), "3,41"},
        {20, 12, w().u32(2).take(), "3,14"},
        {11, 12, "", "3,45"},
        {11, 12, w().u32(2).take(), "3,46"},
        {20, 13, w().u32(20).take(), "3,15"},
        {11, 13, "", "3,47"},
        {11, 13, w().u32(12).take(), "3,48"},
        {20, 14, w().u16(1).take(), "3,16"},
        {11, 14, "", "3,49"},
        {20, 15, w().u32(2).take(), "3,12"},
        {11, 15, "", "3,50"},
        {20, 16, "", "3,13"},
        {20, 17, w().u32(2).u16(5).str("x").blob("").take(), "3,24"},
        {11, 17, w().u32(2).u16(5).str("x").take(), "3,58"},
        {20, 18, w().u32(100).take(), "3,18"},
        {11, 18, "", "3,52"},
        {11, 18, w().u32(20).take(), "3,53"},
        {11, 21, "", "3,33"},
        {20, 22, w().u8(1).u8(0).take(), "3,20"},
        {11, 22, w().u8(1).take(), "3,54"},
        {20, 23, w().str("").str("").str("").take(), "3,30"},
        {11, 23, w().str("").str("").take(), "3,67"},
        {20, 24, w().u16(0).take(), "3,61"},
        {11, 24, w().u8(0).take(), "3,62"},
        {20, 25, w().u32(20).u8(0).take(), "3,63"},
        {11, 25, w().u32(20).take(), "3,64"},
        {11, 25, w().u32(2).u8(0).take(), "3,64"},
        {20, 26, "", "3,65"},
        {20, 27, w().u16(1).take(), "3,66"},
        {20, 28, w().u16(1).u32(2).bytes(key("k")).take(), "3,68"},
        {100, 28, w().u16(1).u32(2).bytes(key("")).take(), "3,34"},
        {20, 29, w().u16(1).u32(2).bytes(key("")).take(), "3,69"},
        {100, 29, w().u16(1).u32(2).take(), "3,5"},
        {20, 30, w().u16(1).u32(2).take(), "3,70"},
        {100, 30, w().u16(1).take(), "3,51"},
        {20, 31, w().u16(1).u32(2).take(), "3,71"},
        {100, 31, w().u32(2).take(), "3,60"},
        {11, 40, "", "3,31"},
    };
    for (const auto& c : cases) {
        // The errors in the table end the session, so a case cannot run on the place the previous
        // one used.
        fresh();
        feed(op(c.element, c.opcode, c.body));
        EXPECT_EQ(lastError(), c.error) << "op " << c.opcode << " on " << c.element << " (" << c.error << ")";
        EXPECT_FALSE(sessionAlive()) << "op " << c.opcode;
    }
}

// Covers what the dispatcher passes over without an error, each next to a similar operation that
// it does refuse.
TEST_F(ZxPlaceDispatcherTest, OperationsThatAreIgnored)
{
    fresh();
    feed(op(99, 17, w().u32(2).u16(5).str("lost").blob("").take()));
    EXPECT_TRUE(sessionAlive()) << "an element not in the tree: consumed and ignored";
    // The same opcode on the same element gives 3,31 in the table above; the last argument, 0x01,
    // is what makes it ignorable here.
    feed(op(11, 40, "", 0x01));
    EXPECT_TRUE(sessionAlive()) << "an unknown opcode marked ignorable";
    // op() takes an opcode as an argument, so a message without one is put together by hand and
    // cut to at most nine bytes.
    feed(WireWriter(15).u16(handle()).u32(11).u16(2).take().substr(0, 9));
    EXPECT_EQ(lastError(), "3,59") << "the opcode is missing";

    fresh();
    // With the link inactive, element 0 is accepted even with an empty body, while element 11 is
    // refused with 3,72 although its body is complete.
    place->myself()->setActive(0);
    feed(op(0, 17, ""));
    EXPECT_TRUE(sessionAlive()) << "element 0 on an inactive link";
    feed(op(11, 17, w().u32(2).u16(5).str("x").blob("").take()));
    EXPECT_EQ(lastError(), "3,72");
}

TEST_F(ZxPlaceDispatcherTest, PicturesReadDuringADispatchComeFromThePlace)
{
    fresh();
    // With a default group info the call returns 1; the same call asking for four seats returns 0,
    // and that request is the one answered below.
    ASSERT_EQ(place->myself()->createGroup(ZxGroupInfo(), 0x206, place->list0(), ZxLocator(), 2), 1u);
    ZxGroupInfo request;
    request.setSeatCount(4);
    ASSERT_EQ(place->myself()->createGroup(request, 0x206, place->list0(), ZxLocator(), 2), 0u);
    // The answer's group info carries its picture data (full 1, present 1, blob).
    std::string answer = w().u8(1).str("G").u8(3).u8(1).blob("img").u16(0).u16(4).u16(0).take() +
                         w().u16(0x206).u32(40).u16(2).u8(0).u8(0).take();
    // Counted as a difference, because the setup may already have made buffers. One blob in the
    // answer must lead to exactly one new buffer made by the place.
    int before = place->buffersMade;
    feed(op(100, 10, answer));
    EXPECT_TRUE(sessionAlive());
    EXPECT_EQ(place->buffersMade, before + 1);
    EXPECT_EQ(ZxDispatchContext::currentPlace(), nullptr) << "nothing current after the dispatch";
}

} // namespace

/*
 * Checks what the attributes of an auditorium's stage do when they are set on the room container
 * or removed from it: key 21 opens a page, key 22 lists the rows that may speak and key 23 passes
 * a command to the slide show. Each test feeds server operations through the fixture and reads the
 * recorded effects. The right to speak depends also on where the local member stands and whether a
 * host gave it, so tests arrange those before changing the attribute.
 */
#include "client/room/groups/CRoomGroup.h"

#include "tests/client/room/groups/RoomGroupFixture.h"

#include <gtest/gtest.h>

namespace grouptest {
namespace {

class CRoomGroupStageTest : public RoomGroupFixture
{
public:
    // An auditorium with rows 40 and 4 (the second's id is the first's without its last digit).
    void SetUp() override
    {
        RoomGroupFixture::SetUp();
        enterWith("", 0);
        // Type 0x801 makes the place an auditorium; with 0x802 the same attributes have no effect.
        place->setType(0x801);
        addToRoom(groupRecord({.type = 0x207, .id = 40, .name = "row40", .limit = 10, .flags = 0}));
        addToRoom(groupRecord({.type = 0x207, .id = 4, .name = "row4", .limit = 10, .flags = 0}));
        log.take();
    }
    void setStage(uint16_t key, const std::string& text)
    {
        // Operation 19 sets an attribute on element 2, the room container. Removing it is
        // operation 20, which carries the key alone.
        feed(op(2, 19, WireWriter().u8(0).u16(key).str(text).take()));
    }
    void removeStage(uint16_t key) { feed(op(2, 20, WireWriter().u16(key).take())); }
};

TEST_F(CRoomGroupStageTest, TheStagePageOpensOnlyWebAddresses)
{
    struct Case
    {
        const char* text;
        std::string expected;
    };
    // The scheme is compared without regard to case, and the address is then opened exactly as
    // written. Being a web address is not enough, though: the one with ZXURL=1 in its query is
    // refused as well.
    const Case cases[] = {
        {"http://events.test/stage", "place open 'http://events.test/stage'"},
        {"HTTPS://events.test/stage", "place open 'HTTPS://events.test/stage'"},
        // The host's choice of page: no link of the suite's runs from it, nor one a web page carries.
        {"zx://place/stage", ""},
        {"zxm://x/?actn=6&msg=hi", ""},
        {"http://events.test/stage?ZXURL=1&Name=Mallory", ""},
        {"javascript:x", ""},
        {"file:/x", ""},
        {"data:text/html,x", ""},
    };
    for (const auto& c : cases) {
        setStage(21, c.text);
        EXPECT_EQ(log.take(), c.expected) << c.text;
    }
    // Taken away, the place's own page comes back.
    removeStage(21);
    EXPECT_EQ(log.take(), "place open 'http://places.test/room'");

    // Commands for the slide show go as one text, whatever they hold.
    setStage(23, "next\" & rm -rf ~");
    EXPECT_EQ(log.take(), "slideshow 'next\" & rm -rf ~'");
}

TEST_F(CRoomGroupStageTest, OutsideAnAuditoriumOrOffTheRoomContainerNothingHappens)
{
    // This goes to row 40 instead of the room container, while the place is still an auditorium,
    // so only the wrong element can be the reason for the silence.
    feed(op(40, 19, WireWriter().u8(0).u16(21).str("http://events.test/").take()));
    EXPECT_EQ(log.take(), "");
    place->setType(0x802);
    setStage(21, "http://events.test/");
    setStage(23, "next");
    removeStage(21);
    // Removing the page is ignored too: the place's own page is not reopened.
    EXPECT_EQ(log.take(), "");
}

TEST_F(CRoomGroupStageTest, TheStageRowsGiveAndTakeTheRightToSpeak)
{
    struct Case
    {
        uint32_t row; // 0: the local member stands in the room
        const char* rows;
        bool maySpeak;
        uint32_t hostId;
        const char* expected;
    };
    // A row counts as listed only when its number has a space on both sides. Row 4 is therefore
    // not found in " 40 15 ", nor row 40 in "40 15 ", which lacks the leading space. A right
    // already held is not granted twice, and one that came from host 7 is not taken away.
    const Case cases[] = {
        {40, " 40 15 ", false, 0, "myself speaker 1 0"},
        {4, " 40 15 ", false, 0, ""},
        {40, "40 15 ", false, 0, ""},
        {40, " 15 ", true, 0, "myself speaker 0 0"},
        {40, " 15 ", true, 7, ""},
        {40, " 15 40 ", true, 0, ""},
        {0, " 40 ", false, 0, ""},
    };
    for (const auto& c : cases) {
        // Row 0 stands for the room container, whose id is 2.
        moveInto(100, c.row ? c.row : 2);
        rec.maySpeak = c.maySpeak;
        rec.hostId = c.hostId;
        // The move into the row may itself report something under the settings left by the case
        // before, so the log is emptied just ahead of the change.
        log.take();
        setStage(22, c.rows);
        EXPECT_EQ(log.take(), c.expected) << c.row << " '" << c.rows << "' " << c.maySpeak << " " << c.hostId;
    }
}

TEST_F(CRoomGroupStageTest, RemovingTheStageRowsEndsTheRightUnlessAHostGaveIt)
{
    moveInto(100, 40);
    setStage(22, " 40 ");
    // The right and its giver are set on the recorder by hand, which makes the removal start from
    // a known state whatever the grant above did.
    rec.maySpeak = true;
    rec.hostId = 7;
    log.take();
    removeStage(22);
    EXPECT_EQ(log.take(), "");
    // The first removal took the attribute away, so it is set again; otherwise the second would
    // have nothing to remove.
    setStage(22, " 40 ");
    rec.hostId = 0;
    log.take();
    removeStage(22);
    EXPECT_EQ(log.take(), "myself speaker 0 0");
}

} // namespace
} // namespace grouptest

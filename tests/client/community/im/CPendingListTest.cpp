// The pending list over a recording site: the entries sends and received texts make, refusals
// reported by member id, lookups answered or dropped, the received text's cut and the sound's
// bytes handed to the wave player.

#include "client/community/im/CPendingList.h"
#include "client/community/im/ReceivedImText.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblList.h"
#include "tests/client/community/im/PendingListTestSite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace imtest {
namespace {

using Log = std::vector<std::string>;

// Keeps the member count of each answer it receives, so the vector's length tells how often it was
// called and its values how long the lists were.
class CountingWaiter : public IImLookupWaiter
{
public:
    void OnLocateResult(const TmblList& list) override { answers.push_back(list.count()); }
    std::vector<uint32_t> answers;
};

// One recording site fills all three roles the list's constructor takes. The site is declared
// before the list because members are built in that order and the list is constructed from it.
class CPendingListTest : public ::testing::Test
{
protected:
    RecordingPendingSite site;
    CPendingList pending{site, site, site};
};

TEST_F(CPendingListTest, TwoSendsKeepOneEntryWithTheFirstTextWhichTheReplysLineCarriesOnce)
{
    pending.SendPrivate(7, "ann", "first", TmblBuffer());
    pending.SendPrivate(7, "ann", "second", TmblBuffer());
    ASSERT_EQ(pending.Entries().size(), 1u);
    EXPECT_EQ(pending.Entries()[0].text, "first");
    // Take also empties the log, so the next check sees nothing but the lines that the received
    // texts make.
    EXPECT_EQ(site.Take(), (Log{"whisper 7 'first' []", "notify 'first'", "whisper 7 'second' []",
                                "notify 'second'"}));

    pending.OnPrivateMessage(7, "ann", "hi", TmblBuffer(), "Ann");
    pending.OnPrivateMessage(7, "ann", "again", TmblBuffer(), "Ann");
    // The first reply uses up the stored text: its line carries 'first', and the second line has
    // an empty sent text although the entry is still there.
    EXPECT_EQ(site.Take(), (Log{"line 7 ann 'hi' [] sent 'first' as Ann", "line 7 ann 'again' [] sent '' as Ann"}));
    EXPECT_EQ(pending.Entries().size(), 1u);
}

TEST_F(CPendingListTest, RefusalsShowNotFoundOnlyForAnEntryAndNeverForCodeEight)
{
    struct Case
    {
        uint32_t memberId;
        uint16_t code;
        Log boxes;
    };
    const Case cases[] = {
        {7, 8, {}},
        {7, 3, {"box 208 'ann'"}},
        {9, 3, {}}, // nobody was written to
        {0, 3, {}}, // a lookup's entry holds no member
    };
    CountingWaiter waiter;
    for (const Case& c : cases) {
        // A new list per case gives the same two starting entries, one for member 7 and one for
        // the lookup of bob, whatever the case before did.
        CPendingList list(site, site, site);
        list.SendPrivate(7, "ann", "hello", TmblBuffer());
        list.SendImRequest("bob", waiter);
        // Drops the whisper, notify and lookup lines, leaving nothing but what ReportError logs.
        site.Take();
        list.ReportError(c.memberId, c.code);
        EXPECT_EQ(site.Take(), c.boxes) << c.memberId << " code " << c.code;
        EXPECT_EQ(list.Entries().size(), 2u) << "the entry stays";
    }
}

TEST_F(CPendingListTest, AnAnswerReachesItsWindowOnceAndNotAfterTheWindowWent)
{
    CountingWaiter first;
    CountingWaiter second;
    const uint32_t one = pending.SendImRequest("ann", first);
    const uint32_t two = pending.SendImRequest("bob", second);
    EXPECT_EQ(site.Take(), (Log{"lookup 1 'ann'", "lookup 2 'bob'"}));
    // An empty list is enough here, because the waiter still records a 0 for it and so an empty
    // answer can be told from no answer.
    TmblList found(0);

    EXPECT_TRUE(pending.CompleteRequest(one, "", found));
    EXPECT_FALSE(pending.CompleteRequest(one, "", found)) << "answered once";
    pending.RemoveByRequest(two); // the window closed
    EXPECT_FALSE(pending.CompleteRequest(two, "", found));
    EXPECT_FALSE(pending.CompleteRequest(0, "", found)) << "number 0 is no lookup's";
    // A single 0 means one call with an empty list; the empty vector below means the second waiter
    // was never called.
    EXPECT_EQ(first.answers, std::vector<uint32_t>{0});
    EXPECT_EQ(second.answers, std::vector<uint32_t>{});
    EXPECT_TRUE(pending.Entries().empty());
}

TEST_F(CPendingListTest, AReceivedTextOverEightHundredBytesIsCutWithoutSplittingACharacter)
{
    const std::string twoByte = "\xc3\xa9";
    struct Case
    {
        std::string text;
        size_t shown;
    };
    // 800 bytes pass whole, but a longer text is cut to 799 at most, so 801 letters lose two. In
    // the third case a cut at 799 would keep half of the two-byte character, so it falls back to
    // 798. In the fourth the character ends exactly at byte 799 and stays; in the last it starts
    // at byte 800 and goes completely.
    const Case cases[] = {
        {std::string(800, 'a'), 800},
        {std::string(801, 'a'), 799},
        {std::string(798, 'a') + twoByte + "b", 798}, // the character spans bytes 799 and 800
        {std::string(797, 'a') + twoByte + "bc", 799},
        {std::string(799, 'a') + twoByte, 799},
    };
    for (const Case& c : cases) {
        // The cut is checked on the function itself and then through the list, which has to show
        // the same shortened text.
        EXPECT_EQ(CutReceivedImText(c.text), c.text.substr(0, c.shown)) << c.text.size();
        pending.OnPrivateMessage(7, "ann", c.text, TmblBuffer(), "ann");
        const Log log = site.Take();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "line 7 ann '" + c.text.substr(0, c.shown) + "' [] sent '' as ann");
    }
}

TEST_F(CPendingListTest, TheSoundsBytesGoToThePlayerOnlyWhenSwitchedOnAndTheFileIsThere)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "imsound";
    std::filesystem::create_directories(dir);
    const std::string wave = (dir / "ImAlert.wav").string();
    // The zero bytes and the 0xff would expose a reader that stops at a terminator or treats the
    // file as text.
    const std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0xff};
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before a received text makes the list read them.
    std::ofstream(wave, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    struct Case
    {
        bool play;
        std::string file;
        bool handed;
    };
    const Case cases[] = {
        {true, wave, true},
        {false, wave, false},
        {true, "", false},
        {true, (dir / "missing.wav").string(), false},
    };
    for (const Case& c : cases) {
        site.playImSound = c.play;
        site.imSoundFile = c.file;
        // The played waves are kept apart from the log, so Take does not clear them between cases.
        site.played.clear();
        pending.OnPrivateMessage(7, "ann", "ding", TmblBuffer(), "ann");
        EXPECT_EQ(site.played, c.handed ? std::vector<std::vector<uint8_t>>{bytes} : std::vector<std::vector<uint8_t>>{})
            << c.play << " " << c.file;
        EXPECT_EQ(site.Take().size(), 1u) << "the line is shown either way";
    }
}

} // namespace
} // namespace imtest

/*
 * Checks the limit of half a second on speech waiting to play, and the three seconds an overrun of
 * it may last, against times passed in as plain numbers, so no test has to wait. The table test
 * walks steps through a budget: an offer gets a verdict, and a played buffer gives its bytes back.
 * The other test follows the count of dropped bytes until it is forgotten.
 */
#include "client/media/voice/PlaybackBudget.h"

#include <gtest/gtest.h>

#include <vector>

namespace voice {
namespace {

using Verdict = PlaybackBudget::Verdict;

// One step of a partner's sending against the device's playing: a payload offered at a time, or
// a buffer of that size coming back played.
struct Step
{
    enum
    {
        Offer,
        Played
    } kind;
    size_t bytes;
    // Only offers pass their time to the budget; in a Played step it just places the step for the
    // reader.
    uint64_t atMs;
    Verdict expected; // for offers
};

struct Case
{
    const char* what;
    std::vector<Step> steps;
};

TEST(PlaybackBudgetTest, HalfASecondWaitsAndAnOverrunLastingThreeSecondsCloses)
{
    // The sizes sit around the limit: 4 * 195 = 780 fits, a fifth 195 would make 975 and is
    // dropped, yet 780 + 32 = 812 still plays, because a dropped payload takes no room. In the
    // flooding case a drop precedes each played buffer, so the overrun that began at 1000 goes on:
    // 3999 is 2999 ms in, 4000 closes. In the case after it, the buffer played at 1300 follows no
    // new drop, so 4500 starts a new overrun, which closes at 7500.
    const Case cases[] = {
        {"a talker at the device's rate is never cut",
         {{Step::Offer, 195, 1000, Verdict::Play},
          {Step::Played, 195, 1120, {}},
          {Step::Offer, 195, 1120, Verdict::Play},
          {Step::Offer, 195, 1240, Verdict::Play},
          {Step::Played, 195, 1240, {}},
          {Step::Offer, 195, 1360, Verdict::Play}}},
        {"four buffers fit in half a second, the fifth is dropped",
         {{Step::Offer, 195, 1000, Verdict::Play},
          {Step::Offer, 195, 1000, Verdict::Play},
          {Step::Offer, 195, 1000, Verdict::Play},
          {Step::Offer, 195, 1000, Verdict::Play},
          {Step::Offer, 195, 1000, Verdict::Drop},
          {Step::Offer, 32, 1000, Verdict::Play}}},
        {"a payload longer than half a second never plays", {{Step::Offer, 4096, 1000, Verdict::Drop}}},
        {"a played buffer makes room again",
         {{Step::Offer, 800, 1000, Verdict::Play},
          {Step::Offer, 100, 1000, Verdict::Drop},
          {Step::Played, 800, 1500, {}},
          {Step::Offer, 100, 1500, Verdict::Play}}},
        {"flooding without pause closes after three seconds, not before",
         {{Step::Offer, 812, 1000, Verdict::Play},
          {Step::Offer, 256, 1000, Verdict::Drop},
          {Step::Played, 256, 1150, {}},
          {Step::Offer, 256, 1150, Verdict::Play},
          {Step::Offer, 256, 1150, Verdict::Drop},
          {Step::Played, 256, 2500, {}},
          {Step::Offer, 256, 2500, Verdict::Play},
          {Step::Offer, 256, 3999, Verdict::Drop},
          {Step::Offer, 256, 4000, Verdict::Close}}},
        {"an overrun ends when a buffer plays without a drop meanwhile",
         {{Step::Offer, 812, 1000, Verdict::Play},
          {Step::Offer, 256, 1000, Verdict::Drop},
          {Step::Played, 256, 1150, {}},
          {Step::Played, 256, 1300, {}},
          {Step::Offer, 812, 4500, Verdict::Drop},
          {Step::Offer, 812, 7000, Verdict::Drop},
          {Step::Offer, 812, 7500, Verdict::Close}}},
        {"the clock's very start is an overrun's start too",
         {{Step::Offer, 900, 0, Verdict::Drop},
          {Step::Offer, 900, 2999, Verdict::Drop},
          {Step::Offer, 900, 3000, Verdict::Close}}},
    };
    for (const auto& c : cases) {
        PlaybackBudget budget;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.kind == Step::Played)
                budget.Played(s.bytes);
            else
                EXPECT_EQ(budget.Offer(s.bytes, s.atMs), s.expected) << c.what << ", step " << i;
            // Holds after dropped offers as well as after played ones, so no order of steps may
            // push the queue over the limit.
            EXPECT_LE(budget.Queued(), kMaxQueuedVoiceBytes) << c.what << ", step " << i;
        }
    }
}

TEST(PlaybackBudgetTest, CountsTheDroppedBytesUntilTheyAreReported)
{
    PlaybackBudget budget;
    EXPECT_EQ(budget.Offer(800, 1000), PlaybackBudget::Verdict::Play);
    // With 800 bytes queued, neither 300 nor 200 more fits, so both are dropped and add up to 500.
    budget.Offer(300, 1000);
    budget.Offer(200, 1001);
    EXPECT_EQ(budget.Dropped(), 500u);
    EXPECT_TRUE(budget.Overrunning());
    budget.ForgetDropped();
    EXPECT_EQ(budget.Dropped(), 0u);
}

} // namespace
} // namespace voice

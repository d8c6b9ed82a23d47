/*
 * Checks the generator against known outputs for the default seed, then against std::mt19937 for
 * three random seeds.
 */
#include "games/framework/Mt19937.h"

#include <gtest/gtest.h>

#include <random>

TEST(Mt19937Test, FollowsThePublishedSequence)
{
    Mt19937 seeded(5489);
    EXPECT_EQ(seeded.NextRandom(), 3499211612u);

    // Without a seed the generator must act as if seeded with 5489, whose 10000th output the C++
    // standard specifies.
    Mt19937 unseeded;
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i)
        last = unseeded.NextRandom();
    EXPECT_EQ(last, 4123659995u);

    std::random_device device;
    for (int round = 0; round < 3; ++round) {
        const uint32_t seed = device();
        Mt19937 ours;
        ours.SeedRandom(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 1000000; ++i) {
            const uint32_t expected = reference();
            if (ours.NextRandom() != expected) {
                // The seed is reported because it changes with each run.
                ADD_FAILURE() << "seed " << seed << " differs at output " << i;
                break;
            }
        }
    }
}

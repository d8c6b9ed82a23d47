/*
 * Runs one gate through a table of admissions and releases in order, since each expected answer
 * depends on the counts left by the steps before it.
 */
#include "server/session/ConnectionGate.h"

#include <gtest/gtest.h>

namespace zxserver {
namespace {

TEST(ConnectionGateTest, LetsInWhileBothTheWholeAndTheAddressHaveRoom)
{
    ServerLimits limits;
    limits.connections = 3;
    limits.connectionsPerAddress = 2;
    ConnectionGate gate(limits);
    struct Step
    {
        bool admit; // else release
        uint32_t address;
        // Compared for admissions only; a release returns nothing to check.
        bool expected;
    };
    const Step steps[] = {
        {true, 1, true},   {true, 1, true},  {true, 1, false}, // the address is full
        {true, 2, true},   {true, 3, false},                   // the whole is full
        {false, 1, true},  {true, 3, true},                    // room again
        {false, 9, true},  {true, 4, false},                   // a release never admitted frees nothing
    };
    for (const Step& s : steps) {
        if (s.admit)
            EXPECT_EQ(gate.admit(s.address), s.expected) << "address " << s.address;
        else
            gate.release(s.address);
    }
    // Three admitted, one released and one more admitted leave 3; the refusals and the release of
    // address 9 changed nothing.
    EXPECT_EQ(gate.open(), 3u);

    ServerLimits unbounded;
    // Zero means no limit, so 5000 connections from one address all get in.
    unbounded.connections = 0;
    unbounded.connectionsPerAddress = 0;
    ConnectionGate open(unbounded);
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(open.admit(7));
}

} // namespace
} // namespace zxserver

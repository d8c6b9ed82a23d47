/*
 * Checks the text helpers for time stamps, numbers and IPv4 addresses. The clock is made virtual
 * so the stamp can be compared exactly, and is set back to real before the test ends.
 */
#include "lib/tmbl/TmblText.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>

namespace {

TEST(TmblText, TimestampUsesTheSharedBuffer)
{
    win::SYSTEMTIME t;
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 7;
    t.wHour = 9;
    t.wMinute = 5;
    t.wSecond = 2;
    win::clock::UseVirtual(1000000, &t);
    const char* first = tmblTimestamp();
    EXPECT_STREQ(first, "07/Mar/26,09:05:02");
    // 61 seconds carry into the minutes: 09:05:02 becomes 09:06:03.
    win::clock::Advance(61000);
    const char* second = tmblTimestamp();
    EXPECT_EQ(first, second); // the same buffer: the first result now reads as the second
    EXPECT_STREQ(first, "07/Mar/26,09:06:03");
    win::clock::UseReal();
}

TEST(TmblText, NumbersAndAddresses)
{
    EXPECT_STREQ(tmblNumberText(-42), "-42");
    EXPECT_STREQ(tmblNumberText(2147483647), "2147483647");
    struct Case
    {
        const char* dotted;
    };
    const Case cases[] = {{"127.0.0.1"}, {"0.0.0.0"}, {"255.255.255.255"}, {"10.200.3.45"}};
    // inet_addr gives the address in network byte order, which is the form passed in here.
    for (const auto& c : cases)
        EXPECT_STREQ(tmblAddressText(inet_addr(c.dotted)), c.dotted);
}

} // namespace

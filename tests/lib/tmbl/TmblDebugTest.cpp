/*
 * Checks how the keys of a test's own debug INI reach the code, through general readers that take
 * a key name and through named getters for single settings. Each test writes an INI with the home
 * member and then calls the getters. Some getters keep the first value they read for the rest of
 * the process, so the fixture clears that cache before and after each test.
 */
#include "lib/tmbl/TmblDebug.h"

#include "tests/lib/tmbl/TmblTestHome.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

class TmblDebugTest : public ::testing::Test
{
protected:
    void SetUp() override { tmblResetDebugCache(); }
    void TearDown() override { tmblResetDebugCache(); }
    TmblTestHome home;
};

TEST_F(TmblDebugTest, WithoutTheFileEveryValueIsItsDefault)
{
    EXPECT_EQ(tmblDebugU16("QSM_SELECT_TIMER", 15), 15);
    EXPECT_EQ(tmblDebugFlag("ZX_SHOW_IPS"), 0u);
    EXPECT_EQ(tmblTimerCount(), 15);
    EXPECT_EQ(tmblMaxMessageSize(), 1u << 20);
    // The getter gives the port in network byte order, so the default 1533 is converted before the
    // compare.
    EXPECT_EQ(tmblServerPort(), htons(1533));
    EXPECT_EQ(tmblHandshakeTimeout(), 60u);
}

TEST_F(TmblDebugTest, KeysOfTheDebugSection)
{
    home.writeDebugIni("QSM_SELECT_TIMER=0\nQSM_TIMER_COUNT=0\nZXS_PORT_NUM=21\nZX_SHOW_IPS=1\n"
                       "QSM_MAX_MSG_SIZE=4096\nZX_HANDSHAKE_TIMEOUT=5\n");
    // A key that is present with the value 0 gives 0, not the default 15.
    EXPECT_EQ(tmblDebugU16("QSM_SELECT_TIMER", 15), 0);
    EXPECT_EQ(tmblDebugFlag("ZX_SHOW_IPS"), 1u);
    EXPECT_EQ(tmblTimerCount(), 65535); // 0 means 65535
    EXPECT_EQ(tmblServerPort(), htons(21));
    EXPECT_EQ(tmblMaxMessageSize(), 4096u);
    EXPECT_EQ(tmblHandshakeTimeout(), 5u);
}

TEST_F(TmblDebugTest, ListenersBindTheLocalAddressUnlessTheyHaveOneOfTheirOwn)
{
    struct Case
    {
        const char* ini;
        const char* local;
        const char* listen;
    };
    const Case cases[] = {
        {"", "", ""},
        {"ZX_LOCAL_ADDRESS=127.0.1.1\n", "127.0.1.1", "127.0.1.1"},
        {"ZX_LOCAL_ADDRESS=127.0.1.1\nZX_LISTEN_ADDRESS=127.0.1.9\n", "127.0.1.1", "127.0.1.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        home.writeDebugIni(c.ini);
        // The INI changes in each round without a cache reset, so this also needs both address
        // getters to read it afresh.
        EXPECT_EQ(tmblLocalAddress(), c.local);
        EXPECT_EQ(tmblListenAddress(), c.listen);
    }
    // A program's own address goes before the key, for the listeners too unless they have theirs.
    tmblSetLocalAddress("127.0.2.2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        home.writeDebugIni(c.ini);
        EXPECT_EQ(tmblLocalAddress(), "127.0.2.2");
        EXPECT_EQ(tmblListenAddress(), std::string(c.listen) == "127.0.1.9" ? "127.0.1.9" : "127.0.2.2");
    }
    tmblSetLocalAddress("");
    EXPECT_EQ(tmblLocalAddress(), "127.0.1.1");
}

TEST_F(TmblDebugTest, CachedValuesAreReadOncePerProcess)
{
    home.writeDebugIni("QSM_TIMER_COUNT=3\n");
    EXPECT_EQ(tmblTimerCount(), 3);
    home.writeDebugIni("QSM_TIMER_COUNT=9\n");
    EXPECT_EQ(tmblTimerCount(), 3);
    EXPECT_EQ(tmblDebugU16("QSM_TIMER_COUNT", 15), 9); // the readers read at every call
}

} // namespace

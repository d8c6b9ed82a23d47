// The DDE stand-in against the platform's DDE client: it reports its arguments and every poke
// and execute, answers at once, late or never, and ends its conversation, or exits, when a
// request it was told of comes. Its settings come from the command line or, for a stand-in
// started by the code under test, from the environment.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/ReportPipe.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace win::test {
namespace {

using namespace std::string_literals;

bool g_partnerLeft = false;

HDDEDATA ClientCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    if (type == XTYP_DISCONNECT)
        g_partnerLeft = true;
    return nullptr;
}

const char* const kVariables[] = {"ZX_FAKE_DDE_SERVICE", "ZX_FAKE_DDE_TOPIC",      "ZX_FAKE_DDE_ANSWER",
                                  "ZX_FAKE_DDE_END_ON",  "ZX_FAKE_DDE_HANG_UP_ON", "ZX_FAKE_DDE_OUT"};

class FakeDdeProgramTest : public ProgramsFixture
{
protected:
    FakeDdeProgramTest() : ProgramsFixture("zxfakedde") {}

    void SetUp() override
    {
        // The stand-in counts its delay on its own real clock; so does this side.
        clock::UseReal();
        pump.emplace();
        ProgramsFixture::SetUp();
        g_partnerLeft = false;
        ASSERT_EQ(DdeInitialize(&inst, ClientCallback, 0, 0), DMLERR_NO_ERROR);
    }
    void TearDown() override
    {
        DdeUninitialize(inst);
        for (const char* v : kVariables)
            ::unsetenv(v);
        ProgramsFixture::TearDown();
        pump.reset();
    }

    // Starts the stand-in with the arguments; its "pid" line is read.
    HANDLE start(std::vector<std::string> args)
    {
        args.insert(args.begin(), ZX_FAKE_DDE_PROGRAM);
        HANDLE p = keepProgram(SpawnProcess(args));
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(nextLine().rfind("pid ", 0), 0u);
        EXPECT_EQ(nextLine(), "path "s + ZX_FAKE_DDE_PROGRAM);
        return p;
    }
    std::string nextLine()
    {
        if (!pump->until([&] { return reports.Readable(); }))
            return "(no line)";
        return reports.ReadLine(5000);
    }
    HCONV connect(const char* service, const char* topic)
    {
        HSZ s = DdeCreateStringHandle(inst, service, CP_WINANSI);
        HSZ t = DdeCreateStringHandle(inst, topic, CP_WINANSI);
        HCONV c = DdeConnect(inst, s, t, nullptr);
        DdeFreeStringHandle(inst, s);
        DdeFreeStringHandle(inst, t);
        return c;
    }
    // A poke (item set) or an execute (item null); true when acknowledged.
    bool send(HCONV c, const char* item, const std::string& bytes)
    {
        HSZ i = item ? DdeCreateStringHandle(inst, item, CP_WINANSI) : nullptr;
        HDDEDATA r = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data())),
                                          DWORD(bytes.size()), c, i, CF_TEXT, item ? XTYP_POKE : XTYP_EXECUTE,
                                          5000, nullptr);
        if (i)
            DdeFreeStringHandle(inst, i);
        return r != nullptr;
    }
    // The exit code once the program has ended; STILL_ACTIVE when it does not end.
    DWORD exitCode(HANDLE p)
    {
        DWORD code = STILL_ACTIVE;
        if (pump->until([&] { return WaitForSingleObject(p, 0) == WAIT_OBJECT_0; }))
            GetExitCodeProcess(p, &code);
        return code;
    }

    std::optional<MessagePump> pump;
    ReportPipe reports;
    DWORD inst = 0;
};

TEST_F(FakeDdeProgramTest, ReportsItsArgumentsAndEveryPokeAndExecute)
{
    // Started as the code under test starts a program: its own arguments, settings from the
    // environment.
    ::setenv("ZX_FAKE_DDE_SERVICE", "AvProgram", 1);
    ::setenv("ZX_FAKE_DDE_TOPIC", "Phone", 1);
    ::setenv("ZX_FAKE_DDE_END_ON", "Quit", 1);
    HANDLE p = start({"/ready", "a b;touch x"});
    reports.CloseWriteEnd();
    EXPECT_EQ(nextLine(), "argv /ready");
    EXPECT_EQ(nextLine(), "argv a b;touch x");
    ASSERT_EQ(nextLine(), "registered AvProgram");
    EXPECT_EQ(connect("AvProgram", "Chat"), nullptr) << "another topic";
    HCONV c = connect("avprogram", "PHONE");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(nextLine(), "connected PHONE");

    const struct
    {
        const char* item; // null: an execute
        std::string bytes;
        const char* reported;
    } cases[] = {
        {"UserID", "Ann,pics/a.bmp\0"s, "poke UserID Ann,pics/a.bmp\\x00"},
        {"AutoAnswer", "1\0"s, "poke AutoAnswer 1\\x00"},
        {"Raw", "\x01\\\xff"s, "poke Raw \\x01\\x5c\\xff"},
        {nullptr, "HangUp\0"s, "execute HangUp"},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(send(c, k.item, k.bytes)) << k.reported;
        EXPECT_EQ(nextLine(), k.reported);
    }
    EXPECT_TRUE(send(c, nullptr, "Quit\0"s));
    EXPECT_EQ(nextLine(), "execute Quit");
    EXPECT_EQ(exitCode(p), 0u);
    EXPECT_TRUE(pump->until([] { return g_partnerLeft; }));
}

TEST_F(FakeDdeProgramTest, AnswersLateOnItsOwnClockOrNever)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        const char* answerVariable; // ZX_FAKE_DDE_ANSWER, when set
        bool answers;
    } cases[] = {
        {"late, from the command line", {"--answer", "3000", "Late1", "T"}, nullptr, true},
        {"late, from the environment", {"Late2", "T"}, "3000", true},
        {"never", {"--answer", "never", "Never", "T"}, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.answerVariable)
            ::setenv("ZX_FAKE_DDE_ANSWER", k.answerVariable, 1);
        start(k.args);
        ::unsetenv("ZX_FAKE_DDE_ANSWER");
        const std::string& service = k.args[k.args.size() - 2];
        for (size_t i = 0; i < k.args.size(); ++i)
            EXPECT_EQ(nextLine(), "argv " + k.args[i]);
        EXPECT_EQ(nextLine(), k.answers ? "waiting 3000" : "silent");
        EXPECT_EQ(connect(service.c_str(), "T"), nullptr) << "not yet registered";
        if (k.answers) {
            EXPECT_EQ(nextLine(), "registered " + service);
            EXPECT_NE(connect(service.c_str(), "T"), nullptr);
            EXPECT_EQ(nextLine(), "connected T");
        }
    }
}

TEST_F(FakeDdeProgramTest, EndsItsConversationOrExitsOnTheRequestItWasToldOf)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        const char* item; // the request: a poke of this item, or (null) an execute
        std::string bytes;
        bool exits;
    } cases[] = {
        {"hang up on an execute", {"--hang-up-on", "HangUp", "S1", "T"}, nullptr, "HangUp\0"s, false},
        {"hang up on a poke", {"--hang-up-on", "AutoAnswer", "S2", "T"}, "AutoAnswer", "1\0"s, false},
        {"exit on an execute", {"--end-on", "Quit", "S3", "T"}, nullptr, "Quit\0"s, true},
        {"exit on a poke", {"--end-on", "UserID", "S4", "T"}, "UserID", "Ann\0"s, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        g_partnerLeft = false;
        HANDLE p = start(k.args);
        const char* service = k.args[2].c_str();
        for (size_t i = 0; i < k.args.size(); ++i)
            nextLine();
        ASSERT_EQ(nextLine(), "registered "s + service);
        HCONV c = connect(service, "T");
        ASSERT_NE(c, nullptr);
        nextLine();
        // Other requests leave the conversation as it is.
        EXPECT_TRUE(send(c, "Other", "x"));
        nextLine();
        EXPECT_TRUE(send(c, k.item, k.bytes));
        nextLine();
        EXPECT_TRUE(pump->until([] { return g_partnerLeft; }));
        if (k.exits) {
            EXPECT_EQ(exitCode(p), 0u);
        } else {
            EXPECT_NE(connect(service, "T"), nullptr) << "still running";
            EXPECT_EQ(nextLine(), "connected T");
            EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_TIMEOUT);
        }
    }
}

TEST_F(FakeDdeProgramTest, ABadCommandLineIsRefused)
{
    const std::vector<std::string> cases[] = {
        {"OnlyService"},
        {"--answer", "soon", "S", "T"},
        {"--unknown", "x", "S", "T"},
        {"S", "T", "--end-on"},
    };
    for (const auto& args : cases) {
        HANDLE p = start(args);
        for (const std::string& a : args)
            EXPECT_EQ(nextLine(), "argv " + a);
        EXPECT_EQ(exitCode(p), 64u) << args.front();
    }
}

} // namespace
} // namespace win::test

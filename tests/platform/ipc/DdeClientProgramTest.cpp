// DDE across programs: the command-line client (testing/ddeclient) drives a service of this
// program from outside.

#include "testing/support/Deadline.h"
#include "tests/platform/ipc/DdeTestEndpoint.h"

#include <fstream>
#include <sstream>

namespace win::test {
namespace {

// Runs the client as a process of its own and judges it by its exit code, the file it writes and
// the calls the service recorded.
class DdeClientProgramTest : public DdeFixture
{
protected:
    std::string outFile() const { return runtime() + "/out.txt"; }

    // The options go before the caller's arguments. The handle returned must be passed to waitFor,
    // which closes it.
    HANDLE run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {ZX_DDECLIENT, "--timeout", "20000", "--out", outFile()});
        HANDLE p = SpawnProcess(args);
        EXPECT_NE(p, nullptr);
        return p;
    }

    // A client that does not end in time gives STILL_ACTIVE, which matches none of the expected
    // codes. It is not stopped; only the handle is closed.
    static DWORD waitFor(HANDLE process)
    {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process, win::test::ScaledMs(20000)) == WAIT_OBJECT_0)
            GetExitCodeProcess(process, &code);
        CloseHandle(process);
        return code;
    }

    // A file that is missing reads as an empty string.
    std::string output() const
    {
        std::ifstream in(outFile(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DdeClientProgramTest, RequestsPokesExecutesAndAdviseLoopsCrossPrograms)
{
    Endpoint& server = startServerThread();
    // The hex digits are "hi", a newline and a zero byte. The advise command ends after two
    // updates, which is why exactly two are posted below.
    HANDLE client = run({"Rarozed", "zx_message", "request", "PlaceInfo", "poke", "Say", "hex:68690a00",
                         "execute", "[Open]", "advise", "Say", "2"});
    // The updates are posted once the client's link stands.
    ASSERT_TRUE(PumpUntil([&] { return !server.events(XTYP_ADVSTART).empty(); }));
    for (const char* value : {"one", "two"}) {
        // The value is set and posted on the service's thread, where its callback reads it. The
        // null item stands for all items of the topic.
        m_serverThread->call([&] {
            server.adviseData["Say"] = value;
            HSZ topic = server.hsz("ZX_Message");
            DdePostAdvise(server.inst, topic, nullptr);
            DdeFreeStringHandle(server.inst, topic);
        });
    }
    EXPECT_EQ(waitFor(client), 0u);
    EXPECT_EQ(output(), "Lobby\none\ntwo\n");

    std::vector<Event> pokes = server.events(XTYP_POKE);
    ASSERT_EQ(pokes.size(), 1u);
    EXPECT_EQ(pokes[0].data, std::string("hi\n\0", 4));
    std::vector<Event> executes = server.events(XTYP_EXECUTE);
    ASSERT_EQ(executes.size(), 1u);
    // "[Open]" has six characters and arrives as seven bytes, with its ending zero.
    EXPECT_EQ(executes[0].data, std::string("[Open]\0", 7));
    EXPECT_EQ(server.events(XTYP_ADVSTOP).size(), 1u);
    // The client ended its conversation when it was done.
    ASSERT_TRUE(PumpUntil([&] { return server.events(XTYP_DISCONNECT).size() == 1; }));
}

TEST_F(DdeClientProgramTest, ItsExitCodeTellsWhatFailed)
{
    startServerThread();
    struct Case
    {
        std::vector<std::string> args;
        DWORD code;
        const char* out; // what it wrote, when that matters
    };
    // The codes are 1 when no conversation comes about, 2 when a transaction fails and 64 when the
    // arguments make no sense: an odd count of hex digits, an unknown command or no command at
    // all.
    const Case cases[] = {
        {{"Rarozed", "ZX_Place", "request", "PlaceInfo"}, 0, "Lobby\n"},
        {{"Rarozed", "ZX_Nothing", "request", "PlaceInfo"}, 1, ""},
        {{"RarozedRun", "ZX_Place", "request", "PlaceInfo"}, 1, ""},
        // A failed command ends the run: the request after it is not made.
        {{"Rarozed", "ZX_Place", "request", "Nothing", "request", "PlaceInfo"}, 2, ""},
        {{"Rarozed", "ZX_Message", "poke", "Nothing", "x"}, 2, nullptr},
        {{"Rarozed", "ZX_Place", "execute", "[Refuse]"}, 2, nullptr},
        {{"Rarozed", "ZX_Place", "poke", "Say", "hex:6"}, 64, nullptr},
        {{"Rarozed", "ZX_Place", "fetch", "PlaceInfo"}, 64, nullptr},
        {{"Rarozed", "ZX_Place"}, 64, nullptr},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        EXPECT_EQ(waitFor(run(c.args)), c.code) << line;
        // Null skips the check, while "" demands no output. The second case thus also shows that
        // the "Lobby" written by the first does not stay in the file.
        if (c.out) {
            EXPECT_EQ(output(), c.out) << line;
        }
    }
}

} // namespace
} // namespace win::test

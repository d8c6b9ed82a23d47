// Messages per second through the whole stack: a client session writes a small message (a
// type-24 request of 11 bytes), the frame goes through the connection socket to the loopback
// test server, which answers each with a server text (9 bytes) that comes back through the
// socket and the session to a bound place. Measured one at a time (round trips) and with many
// in flight, and the cost of one acknowledgement round: a safe-connection session whose every
// message the server confirms at once, until the window holds nothing.

#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/ZxSessionMessages.h"
#include "platform/user/core/WinUser.h"
#include "server/wire/HexText.h"
#include "testing/server/TestServer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class BenchConnector : public ZxConnector
{
public:
    void connected() override { up = true; }
    void disconnected(uint32_t) override { failed = true; }
    bool up = false;
    bool failed = false;
};

class BenchPlace : public ZxBoundPlace
{
public:
    uint32_t boundMemberId() const override { return 1; }
    void linkClosed(uint32_t, uint32_t) override {}
    void requestCompleted(ZxConnector&) override {}
    void serverText(const std::string&) override { ++texts; }
    uint64_t texts = 0;
};

// A home folder of the benchmark's own, for TMBLDEBUG.INI.
class BenchHome
{
public:
    explicit BenchHome(const std::string& ini)
    {
        char pattern[] = "/tmp/zx-bench-XXXXXX";
        m_dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        ::setenv("ZX_HOME", m_dir.c_str(), 1);
        std::ofstream(m_dir + "/TMBLDEBUG.INI") << "[Debug]\n" << ini;
        tmblResetDebugCache();
        ZxSession::resetDebugCache();
    }
    ~BenchHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::string m_dir;
};

class Stack
{
public:
    Stack(const std::string& ini, uint32_t serverAckStep) : m_home(ini)
    {
        m_protocol = new ZxProtocol("ZxSessionBench", 10);
        zxserver::ServerConfig config;
        config.ackStep = serverAckStep;
        const std::string pong = zxserver::hexBytes("00 23 00 00 04 'pong'");
        config.respond = [pong](const std::string& message) {
            return message.size() >= 2 && message[1] == char(ZXM_TYPE_24) ? pong : std::string();
        };
        m_server = std::make_unique<zxtest::TestServer>(config);
        ok = m_server->start() && m_connector.connect("127.0.0.1", ZxConnParams(m_server->port())) == 0 &&
             pumpUntil([&] { return m_connector.up; });
        if (ok)
            m_connector.session()->mainChannel()->bindPlace(&place);
    }
    ~Stack()
    {
        m_connector.disconnect();
        m_protocol->shutdown();
        TmblSockManager::instance().reset();
        m_server->stop();
    }

    void send()
    {
        ZxOutMsg m(ZXM_TYPE_24);
        ZxMsg::writeType24(m, 1, 2);
        m_connector.session()->mainChannel()->send(m);
    }
    template <typename Done> bool pumpUntil(Done done)
    {
        while (!done()) {
            if (m_connector.failed)
                return false;
            win::MSG msg;
            if (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
                win::DispatchMessage(&msg);
            else
                win::WaitMessage();
        }
        return true;
    }
    ZxSession* session() { return m_connector.session(); }

    bool ok = false;
    BenchPlace place;

private:
    BenchHome m_home;
    ZxProtocol* m_protocol;
    std::unique_ptr<zxtest::TestServer> m_server;
    BenchConnector m_connector;
};

void BM_ZxSessionRoundTrip(benchmark::State& state)
{
    Stack stack("", 1000);
    if (!stack.ok) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) {
        uint64_t want = stack.place.texts + 1;
        stack.send();
        if (!stack.pumpUntil([&] { return stack.place.texts >= want; })) {
            state.SkipWithError("session lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZxSessionRoundTrip)->UseRealTime();

void BM_ZxSessionThroughput(benchmark::State& state)
{
    Stack stack("", 1000);
    if (!stack.ok) {
        state.SkipWithError("no session");
        return;
    }
    const int64_t batch = state.range(0);
    for (auto _ : state) {
        uint64_t want = stack.place.texts + uint64_t(batch);
        for (int64_t i = 0; i < batch; ++i)
            stack.send();
        if (!stack.pumpUntil([&] { return stack.place.texts >= want; })) {
            state.SkipWithError("session lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ZxSessionThroughput)->Arg(100)->Arg(1000)->UseRealTime();

// A message, its answer, and the server's acknowledgement of it taken out of the window.
void BM_ZxAcknowledgementRound(benchmark::State& state)
{
    Stack stack("ZX_SAFE_CONN=1\n", 1);
    if (!stack.ok || !stack.session()->window().on()) {
        state.SkipWithError("no safe session");
        return;
    }
    for (auto _ : state) {
        uint64_t want = stack.place.texts + 1;
        stack.send();
        if (!stack.pumpUntil(
                [&] { return stack.place.texts >= want && stack.session()->window().storedCount() == 0; })) {
            state.SkipWithError("session lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZxAcknowledgementRound)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

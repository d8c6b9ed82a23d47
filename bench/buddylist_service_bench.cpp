// Member messages per second between two places of kesto's front end through the loopback test
// server: sent with zxApiSendToMember, and, in the same run, with the library's own whisper on the
// same places (the front end's share is the ratio of the two). Each message is waited for.
#include "bench/MessagePump.h"
#include "buddylist/service/ZxApi.h"
#include "buddylist/service/ZxApiPlace.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblSockManager.h"
#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

uint32_t g_arrived = 0;

struct TwoPlaces
{
    TwoPlaces()
    {
        server.start();
        places = std::make_unique<zxtest::PlaceServer>(server);
        zxApiInit(0);
        zxApiUsePort(server.port());
        zxApiSetMessage([](uint32_t, const char*, uint32_t, uint32_t, uint16_t, const char*, const uint8_t*,
                           uint32_t) { ++g_arrived; });
        zxApiOpen("", "", "", nullptr, 0, &joe);
        zxApiSignOn("127.0.0.1", "joe", "pw", 0x102, 2, 0, 0, &joeId);
        zxApiOpen("", "", "", nullptr, 0, &ann);
        zxApiSignOn("localhost", "ann", "pw", 0x102, 2, 0, 0, &annId);
    }
    ~TwoPlaces()
    {
        zxApiCloseAll();
        TmblSockManager::instance().reset();
        server.stop();
    }
    // Waits until the count of arrived messages reaches n.
    static void Await(uint32_t n)
    {
        while (g_arrived < n) {
            win::WaitMessage();
            bench::PumpAll();
        }
    }

    zxtest::TestServer server;
    std::unique_ptr<zxtest::PlaceServer> places;
    ZxApiPlace* joe = nullptr;
    ZxApiPlace* ann = nullptr;
    uint32_t joeId = 0;
    uint32_t annId = 0;
};

const uint8_t kBlock[] = {0, 0, 0, 0};

void BM_FrontEndMemberMessage(benchmark::State& state)
{
    TwoPlaces two;
    g_arrived = 0;
    for (auto _ : state) {
        zxApiSendToMember(two.joeId, 5, "hello", kBlock, sizeof kBlock);
        TwoPlaces::Await(g_arrived + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrontEndMemberMessage)->UseRealTime();

void BM_LibraryWhisper(benchmark::State& state)
{
    TwoPlaces two;
    g_arrived = 0;
    TmblBuffer block(sizeof kBlock, kBlock, true);
    for (auto _ : state) {
        two.ann->whisper(two.joeId, "hello", block);
        TwoPlaces::Await(g_arrived + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LibraryWhisper)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// The automation service's speed beside the bare DDE library it stands on, measured in the same
// run. Requests: round trips per second from a client on this thread to the service on another.
// Advises: advises per second from ZxAutomationHandle::send on this thread to an outside
// client's callback on another thread, with 1 and 10 conversations linked to the item; each
// iteration sends a batch and waits until every linked conversation has it. The references do
// the same with a service written straight on the library (DdePostAdvise, a callback answering
// XTYP_REQUEST). Compare items_per_second of each pair.

#include "client/browser/automation/ZxAutomationHandle.h"
#include "client/browser/dde/ZxDdeClient.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "testing/support/UiThread.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace win;

namespace {

constexpr int kAdviseBatch = 200;
const HINSTANCE kBenchModule = reinterpret_cast<HINSTANCE>(uintptr_t(0x400000));

HDDEDATA ddeTrue()
{
    return reinterpret_cast<HDDEDATA>(uintptr_t(1));
}

// The bytes the service advises for an EnterRoom and answers for the version, so that both
// sides of each pair carry the same data.
const std::string kEnterRoomBytes("\x09\0\0\0,\x02\x01\0\0,\x02\0Al", 14);
const std::string kVersionBytes("\0\0\x01\0", 4);

// ---- the reference service, straight on the library

DWORD g_refInstance = 0;

HDDEDATA referenceCallback(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
    case XTYP_ADVSTART:
        return ddeTrue();
    case XTYP_REQUEST:
    case XTYP_ADVREQ: {
        const std::string& bytes = type == XTYP_REQUEST ? kVersionBytes : kEnterRoomBytes;
        return DdeCreateDataHandle(g_refInstance, reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data())),
                                   DWORD(bytes.size()), 0, item, format, 0);
    }
    default:
        return nullptr;
    }
}

void startReference()
{
    g_refInstance = 0;
    DdeInitialize(&g_refInstance, referenceCallback, 0, 0);
    HSZ name = DdeCreateStringHandle(g_refInstance, "BenchReference", CP_WINANSI);
    DdeNameService(g_refInstance, name, nullptr, DNS_REGISTER);
    DdeFreeStringHandle(g_refInstance, name);
}

void stopReference()
{
    DdeUninitialize(g_refInstance);
    g_refInstance = 0;
}

// ---- the outside client: counts the advises that reach its callback

std::atomic<int64_t> g_advises{0};
std::atomic<int64_t> g_adviseTarget{0};
HANDLE g_adviseDone = nullptr;

HDDEDATA outsideCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    if (type != XTYP_ADVDATA)
        return nullptr;
    if (++g_advises == g_adviseTarget.load())
        SetEvent(g_adviseDone);
    return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
}

// Runs on a thread of its own with its own message loop, as another program would.
class OutsideClient
{
public:
    // Opens the conversations and starts an advise loop on each, while this thread serves them.
    OutsideClient(const char* service, const char* topic, const char* item, int conversations)
    {
        const DWORD serving = GetCurrentThreadId();
        std::atomic<bool> ready{false};
        m_thread = CreateThread(
            [&, serving] {
                DdeInitialize(&m_instance, outsideCallback, 0, 0);
                HSZ s = DdeCreateStringHandle(m_instance, service, CP_WINANSI);
                HSZ t = DdeCreateStringHandle(m_instance, topic, CP_WINANSI);
                HSZ i = DdeCreateStringHandle(m_instance, item, CP_WINANSI);
                for (int n = 0; n < conversations; ++n) {
                    HCONV c = DdeConnect(m_instance, s, t, nullptr);
                    if (c && DdeClientTransaction(nullptr, 0, c, i, CF_TEXT, XTYP_ADVSTART, 5000, nullptr))
                        ++m_linked;
                }
                DdeFreeStringHandle(m_instance, s);
                DdeFreeStringHandle(m_instance, t);
                DdeFreeStringHandle(m_instance, i);
                ready = true;
                PostThreadMessage(serving, WM_NULL, 0, 0);
                MSG m;
                while (GetMessage(&m, nullptr, 0, 0) > 0)
                    DispatchMessage(&m);
                DdeUninitialize(m_instance);
                return DWORD(0);
            },
            0, &m_threadId);
        test::PumpUntil([&] { return ready.load(); });
    }
    ~OutsideClient()
    {
        PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    int linked() const { return m_linked; }

private:
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    DWORD m_instance = 0;
    int m_linked = 0;
};

// Dispatches this thread's messages while the outside client catches up (the service on this
// thread answers its advise starts meanwhile, and an advise needs nothing more from it).
bool waitForAdvises(int64_t target)
{
    g_adviseTarget = target;
    if (g_advises.load() >= target)
        return true;
    return WaitForSingleObject(g_adviseDone, 20000) == WAIT_OBJECT_0;
}

template <typename PostOne> void measureAdvises(benchmark::State& state, int linked, PostOne postOne)
{
    if (linked != state.range(0)) {
        state.SkipWithError("not every conversation linked");
        return;
    }
    g_advises = 0;
    int64_t expected = 0;
    for (auto _ : state) {
        ResetEvent(g_adviseDone);
        for (int i = 0; i < kAdviseBatch; ++i)
            postOne();
        expected += int64_t(kAdviseBatch) * linked;
        if (!waitForAdvises(expected)) {
            state.SkipWithError("advises lost");
            return;
        }
    }
    state.SetItemsProcessed(expected);
}

// ---- advises

void BM_AdviseReference(benchmark::State& state)
{
    startReference();
    {
        OutsideClient client("BenchReference", "ZX_Movemant", "EnterRoom", int(state.range(0)));
        HSZ topic = DdeCreateStringHandle(g_refInstance, "ZX_Movemant", CP_WINANSI);
        HSZ item = DdeCreateStringHandle(g_refInstance, "EnterRoom", CP_WINANSI);
        measureAdvises(state, client.linked(), [&] { DdePostAdvise(g_refInstance, topic, item); });
        DdeFreeStringHandle(g_refInstance, topic);
        DdeFreeStringHandle(g_refInstance, item);
    }
    stopReference();
}
BENCHMARK(BM_AdviseReference)->Arg(1)->Arg(10)->UseRealTime();

void BM_AdviseAutomationSend(benchmark::State& state)
{
    ZxAutomationHandle handle;
    handle.create(1, kBenchModule);
    if (!handle.start()) {
        state.SkipWithError("the service did not start");
        return;
    }
    {
        OutsideClient client("Rarozed", "ZX_Movemant", "EnterRoom", int(state.range(0)));
        ZxEnterRoomMsg entered(9, 0x102, "Al");
        measureAdvises(state, client.linked(), [&] { handle.send(&entered); });
    }
    handle.stop();
}
BENCHMARK(BM_AdviseAutomationSend)->Arg(1)->Arg(10)->UseRealTime();

// ---- requests: the service on a thread of its own, the client here

void BM_RequestReference(benchmark::State& state)
{
    test::UiThread serviceThread;
    serviceThread.call(startReference);
    DWORD instance = 0;
    DdeInitialize(&instance, outsideCallback, 0, 0);
    HSZ service = DdeCreateStringHandle(instance, "BenchReference", CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(instance, "ZX_Version", CP_WINANSI);
    HSZ item = DdeCreateStringHandle(instance, "ParametersList", CP_WINANSI);
    HCONV conversation = DdeConnect(instance, service, topic, nullptr);
    for (auto _ : state) {
        HDDEDATA reply =
            DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
        if (!reply) {
            state.SkipWithError("a request failed");
            break;
        }
        DWORD size = 0;
        benchmark::DoNotOptimize(DdeAccessData(reply, &size));
        DdeFreeDataHandle(reply);
    }
    state.SetItemsProcessed(state.iterations());
    DdeUninitialize(instance);
    serviceThread.call(stopReference);
}
BENCHMARK(BM_RequestReference)->UseRealTime();

void BM_RequestAutomation(benchmark::State& state)
{
    test::UiThread serviceThread;
    std::unique_ptr<ZxAutomationHandle> handle;
    serviceThread.call([&] {
        handle = std::make_unique<ZxAutomationHandle>();
        handle->create(1, kBenchModule);
        handle->start();
    });
    ZxDdeClient client(0);
    client.start(nullptr, nullptr);
    if (!client.connect("Rarozed", "ZX_Version", nullptr)) {
        state.SkipWithError("no conversation");
    } else {
        for (auto _ : state) {
            uint8_t* data = nullptr;
            uint32_t length = 0;
            if (!client.request("ParametersList", &data, &length, 0)) {
                state.SkipWithError("a request failed");
                break;
            }
            benchmark::DoNotOptimize(data);
            delete[] data;
        }
        state.SetItemsProcessed(state.iterations());
    }
    client.stop();
    serviceThread.call([&] { handle.reset(); });
}
BENCHMARK(BM_RequestAutomation)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // A rendezvous folder of the benchmark's own, so that no other program's services answer.
    std::string folder = (std::filesystem::temp_directory_path() / "zxddebench.XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    g_adviseDone = CreateEvent(TRUE, FALSE);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseHandle(g_adviseDone);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

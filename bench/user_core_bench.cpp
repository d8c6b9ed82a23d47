// The message core against a plain mutex-and-condition-variable queue doing the same work
// between the same threads: (a) posted messages per second through one queue, on one thread
// and from a producer thread to a consumer thread; (b) cross-thread post latency as a
// ping-pong (one iteration is a round trip; the one-way latency is half of it).

#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using namespace win;

namespace {

// Private messages start at WM_USER, clear of the system's own numbers such as WM_QUIT, which ends
// the loops below.
constexpr UINT kData = WM_USER;
constexpr UINT kBatchEnd = WM_USER + 1;
constexpr UINT kAck = WM_USER + 2;
constexpr UINT kReady = WM_USER + 3;
// One acknowledgement per 10,000 posts keeps the cost of the handshake out of the per-message
// figure.
constexpr int kBatch = 10000;

// ---- the reference: a plain queue, dispatching through a function pointer as a window does

struct RefMsg
{
    // Null in the control messages (end mark, acknowledgement, quit), so a receiver must look at
    // message before it passes an entry to RefDispatch.
    LRESULT (*proc)(void* target, UINT message, WPARAM wParam, LPARAM lParam);
    void* target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RefQueue
{
public:
    void post(const RefMsg& m)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(m);
        }
        // Notifying after the lock is released spares the woken thread from blocking at once on a
        // mutex still held here.
        m_cv.notify_one();
    }
    RefMsg get()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers both spurious wakeups and a message posted before the wait began,
        // whose notification nobody heard.
        m_cv.wait(lock, [this] { return !m_queue.empty(); });
        RefMsg m = m_queue.front();
        m_queue.pop_front();
        return m;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<RefMsg> m_queue;
};

LRESULT RefDispatch(const RefMsg& m)
{
    return m.proc(m.target, m.message, m.wParam, m.lParam);
}

LRESULT RefCount(void* target, UINT, WPARAM, LPARAM)
{
    // The target must point to a long. The increment needs no lock, because in each benchmark a
    // single thread dispatches.
    ++*static_cast<long*>(target);
    return 0;
}

// ---- ours

long g_counted = 0;

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only kData is counted; the rest, such as the messages sent while the window is created and
    // destroyed, get default handling.
    if (message == kData) {
        ++g_counted;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterBenchClass()
{
    // The static initialiser runs once per process even if two threads arrive together, so later
    // calls do not register the class name again.
    static ATOM atom = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = CountingProc;
        wc.lpszClassName = "ZxBenchWindow";
        return RegisterClass(&wc);
    }();
    (void)atom;
}

HWND MakeCountingWindow()
{
    RegisterBenchClass();
    // A message-only window has a queue target but nothing to show or paint. It belongs to the
    // calling thread, whose loop must fetch its messages.
    return CreateWindowEx(0, "ZxBenchWindow", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                          nullptr);
}

// (a) one thread: post, get, dispatch.
void BM_OneThread_Ours(benchmark::State& state)
{
    HWND w = MakeCountingWindow();
    MSG m;
    for (auto _ : state) {
        PostMessage(w, kData, 1, 2);
        // Cannot block for long, since the message was posted just above by this same thread.
        GetMessage(&m, nullptr, 0, 0);
        DispatchMessage(&m);
    }
    state.SetItemsProcessed(state.iterations());
    DestroyWindow(w);
}
BENCHMARK(BM_OneThread_Ours);

void BM_OneThread_Reference(benchmark::State& state)
{
    RefQueue q;
    long counted = 0;
    for (auto _ : state) {
        q.post({RefCount, &counted, kData, 1, 2});
        RefDispatch(q.get());
    }
    benchmark::DoNotOptimize(counted);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneThread_Reference);

// (a) producer (the benchmark thread) to consumer: a batch of posts, then an end mark that
// the consumer acknowledges once it has dispatched the batch.
void BM_ProducerConsumer_Ours(benchmark::State& state)
{
    MSG m;
    // Peeking makes the system create this thread's message queue; without one, the consumer's
    // kReady could be posted before there is anywhere to put it.
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    DWORD producer = GetCurrentThreadId();
    DWORD consumerId = 0;
    std::thread consumer([&] {
        // Written before kReady is posted and read by the producer only after it has received
        // kReady, so the handshake orders the two accesses.
        consumerId = GetCurrentThreadId();
        HWND w = MakeCountingWindow();
        MSG c;
        PostThreadMessage(producer, kReady, 0, reinterpret_cast<LPARAM>(w));
        // GetMessage returns 0 for WM_QUIT and -1 on an error, and either ends the loop.
        while (GetMessage(&c, nullptr, 0, 0) > 0) {
            // Posted messages come out in order, so by the time the end mark is fetched the whole
            // batch before it has been dispatched.
            if (c.message == kBatchEnd)
                PostThreadMessage(producer, kAck, 0, 0);
            else
                DispatchMessage(&c);
        }
        DestroyWindow(w);
    });
    // The filter takes kReady alone; its lParam carries the window that the consumer created on
    // its own thread.
    GetMessage(&m, nullptr, kReady, kReady);
    HWND w = reinterpret_cast<HWND>(m.lParam);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            PostMessage(w, kData, WPARAM(i), 0);
        PostMessage(w, kBatchEnd, 0, 0);
        // Waiting here lets each iteration start with the batch drained, so the time covers
        // dispatching as well as posting.
        GetMessage(&m, nullptr, kAck, kAck);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Sent after the last acknowledgement, so no data is still queued. The join must follow before
    // the locals captured by reference go out of scope.
    PostThreadMessage(consumerId, WM_QUIT, 0, 0);
    consumer.join();
}
BENCHMARK(BM_ProducerConsumer_Ours)->UseRealTime();

void BM_ProducerConsumer_Reference(benchmark::State& state)
{
    // One queue per direction mirrors the two thread queues of the other version; with a single
    // queue a thread could take back its own message.
    RefQueue toConsumer, toProducer;
    long counted = 0;
    std::thread consumer([&] {
        for (;;) {
            RefMsg m = toConsumer.get();
            if (m.message == WM_QUIT)
                return;
            if (m.message == kBatchEnd)
                toProducer.post({nullptr, nullptr, kAck, 0, 0});
            else
                RefDispatch(m);
        }
    });
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            toConsumer.post({RefCount, &counted, kData, WPARAM(i), 0});
        toConsumer.post({nullptr, nullptr, kBatchEnd, 0, 0});
        toProducer.get();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    toConsumer.post({nullptr, nullptr, WM_QUIT, 0, 0});
    consumer.join();
}
BENCHMARK(BM_ProducerConsumer_Reference)->UseRealTime();

// (b) ping-pong with thread messages: one iteration is a round trip.
void BM_PingPong_Ours(benchmark::State& state)
{
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    DWORD self = GetCurrentThreadId();
    DWORD partnerId = 0;
    std::thread partner([&] {
        partnerId = GetCurrentThreadId();
        MSG p;
        // The partner creates no window, so it peeks to get its queue before announcing itself;
        // only then may the benchmark thread post to its id.
        PeekMessage(&p, nullptr, 0, 0, PM_NOREMOVE);
        PostThreadMessage(self, kReady, 0, 0);
        while (GetMessage(&p, nullptr, 0, 0) > 0)
            PostThreadMessage(self, kAck, p.wParam, 0);
    });
    GetMessage(&m, nullptr, kReady, kReady);
    WPARAM n = 0;
    for (auto _ : state) {
        // Only one message is in flight at a time, so the unfiltered GetMessage below picks up the
        // answer to this post. The partner echoes the number: 1, 2, 3 and so on.
        PostThreadMessage(partnerId, kData, ++n, 0);
        GetMessage(&m, nullptr, 0, 0);
    }
    PostThreadMessage(partnerId, WM_QUIT, 0, 0);
    partner.join();
}
// Wall time counts the sleep and wakeup on both sides, which are most of what a round trip
// measures and which CPU time would miss.
BENCHMARK(BM_PingPong_Ours)->UseRealTime();

void BM_PingPong_Reference(benchmark::State& state)
{
    RefQueue toPartner, back;
    std::thread partner([&] {
        for (;;) {
            RefMsg m = toPartner.get();
            if (m.message == WM_QUIT)
                return;
            back.post({nullptr, nullptr, kAck, m.wParam, 0});
        }
    });
    WPARAM n = 0;
    for (auto _ : state) {
        toPartner.post({nullptr, nullptr, kData, ++n, 0});
        back.get();
    }
    // The quit entry takes the same path as data and is seen after it, so the partner leaves its
    // loop and the join returns.
    toPartner.post({nullptr, nullptr, WM_QUIT, 0, 0});
    partner.join();
}
BENCHMARK(BM_PingPong_Reference)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// Peer-to-peer file throughput over loopback: a 5 MB file from one file thread to another in
// 128-byte peer frames, beside a plain blocking loopback socket copying the same file in 64 KiB
// writes, measured in the same run. Compare bytes_per_second of the two.

#include "bench/LoopbackPeerPair.h"
#include "client/media/files/CP2PFile.h"
#include "client/media/peer/PeerMessages.h"
#include "platform/user/core/WinUser.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// 5 << 20 is 5 * 1,048,576 = 5,242,880 bytes, the figure both benchmarks multiply by the
// iterations for their byte rates.
constexpr size_t kFileSize = 5 << 20;

std::string BenchFile()
{
    // The lambda runs on the first call alone, so both benchmarks read one source file and its
    // writing is done before either timed loop. The process id in the name keeps two runs at once
    // apart.
    static const std::string path = [] {
        std::string p = "/tmp/zx_p2p_bench_" + std::to_string(getpid()) + ".bin";
        std::vector<char> bytes(kFileSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 131);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(p, std::ios::binary).write(bytes.data(), long(bytes.size()));
        return p;
    }();
    return path;
}

// Raised in the window procedure, which runs on the thread that pumps the messages and reads the
// count, so it needs no lock.
int g_closed = 0;
win::LRESULT CountingProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == peer::WM_PEER_CLOSED) {
        ++g_closed;
        // GetMessage does not return for a message that was sent rather than posted. This empty
        // posted one makes it return, so that the waiting loop tests g_closed again.
        win::PostMessage(hwnd, 0, 0, 0);
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

void PeerToPeer(benchmark::State& state)
{
    win::AfxSocketInit();
    win::WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "P2PBenchDialog";
    win::RegisterClass(&wc);
    win::HWND dialog = win::CreateWindow("P2PBenchDialog", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
    const std::string from = BenchFile(), to = from + ".out";
    for (auto _ : state) {
        g_closed = 0;
        auto sender = std::make_shared<files::FileTransferLink>(dialog, true, from, uint32_t(kFileSize));
        auto receiver = std::make_shared<files::FileTransferLink>(dialog, false, to, uint32_t(kFileSize));
        auto [handed, near] = LoopbackPeerPair();
        win::MSG m;
        files::CP2PFile::Start(receiver, handed);
        files::CP2PFile::Start(sender, near);
        // The count is tested first: after the second close the loop ends without blocking in
        // GetMessage again.
        while (g_closed < 2 && win::GetMessage(&m, nullptr, 0, 0) > 0)
            win::DispatchMessage(&m);
        win::PostThreadMessage(receiver->FileThread(), peer::WM_FILE_STOP, 0, 0);
        // Messages are still dispatched while the threads end, since a thread sending to the
        // dialog would otherwise wait for an answer. Complete is asked once no peer thread is
        // left.
        while (peer::LivePeerThread::Count() > 0) {
            while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
                win::DispatchMessage(&m);
            std::this_thread::yield();
        }
        if (!receiver->Complete())
            state.SkipWithError("the file did not arrive whole");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kFileSize));
    win::DestroyWindow(dialog);
    std::remove(to.c_str());
}

void PlainBlockingCopy(benchmark::State& state)
{
    const std::string from = BenchFile(), to = from + ".plain";
    for (auto _ : state) {
        int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in sa is still 0, so the system picks a free one; getsockname writes it back
        // into sa for the connect below.
        bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        socklen_t length = sizeof sa;
        getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &length);
        listen(listener, 1);
        std::thread receiver([&] {
            int s = accept(listener, nullptr, nullptr);
            std::FILE* out = std::fopen(to.c_str(), "wb");
            std::vector<char> buffer(65536);
            for (ssize_t n; (n = recv(s, buffer.data(), buffer.size(), 0)) > 0;)
                std::fwrite(buffer.data(), 1, size_t(n), out);
            std::fclose(out);
            close(s);
        });
        int s = socket(AF_INET, SOCK_STREAM, 0);
        connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        std::FILE* in = std::fopen(from.c_str(), "rb");
        std::vector<char> buffer(65536);
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;)
            send(s, buffer.data(), n, 0);
        std::fclose(in);
        // Closing ends the stream, so recv returns 0 and the receiver's loop finishes. The join
        // would wait forever if it came first.
        close(s);
        receiver.join();
        close(listener);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kFileSize));
    std::remove(to.c_str());
}

} // namespace

// Other threads do much of the work, so the rates are taken from wall-clock time, not this
// thread's processor time.
BENCHMARK(PeerToPeer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainBlockingCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

#pragma once
// One HTTP(S) transfer at a time on a worker thread of its own, for the transfers the client
// makes beside its window thread (the ignore-list upload, the favourites download), so that a
// slow web server never holds up the window thread or the library's timers. Every transfer has a
// time-out and a bound on its answer; its result goes to a callback on the worker. Destroying
// the worker stops a running transfer and waits for it; a transfer stopped so reports nothing.

#include "platform/base/WinTypes.h"
#include "platform/shell/HttpTransfer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class HttpWorker
{
public:
    using Fetch = std::function<win::HttpTransferResult(const win::HttpTransferRequest&)>;
    // Runs on the worker thread.
    using Done = std::function<void(win::HttpTransferResult)>;

    // keepAnswer false: the answer is read and thrown away. fetch is there for tests.
    HttpWorker(win::DWORD timeoutMs, uint64_t maxAnswerBytes, bool keepAnswer,
               Fetch fetch = win::HttpTransfer);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // A transfer runs or waits to run.
    bool Running();
    // Starts fetching the address; false, and nothing starts, while a transfer still runs.
    bool StartIfIdle(const std::string& address, Done done);
    // Starts fetching the address; a transfer still running is stopped (its callback still comes,
    // with its outcome) and this one follows it on the same worker.
    void StartReplacing(const std::string& address, Done done);
    // Returns once no transfer runs or waits.
    void Wait();

private:
    struct Job
    {
        std::string address;
        Done done;
    };

    void Launch(Job job);
    void Run();

    const win::DWORD m_timeoutMs;
    const uint64_t m_maxAnswerBytes;
    const bool m_keepAnswer;
    const Fetch m_fetch;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    bool m_running = false;
    std::optional<Job> m_next;
    // Read by the transfer's progress reports, which come regularly even while the peer is
    // silent, so a transfer ends soon after it is asked to.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};

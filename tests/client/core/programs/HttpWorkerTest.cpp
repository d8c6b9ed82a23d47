// The HTTP worker's one-at-a-time rules, with a fetcher that holds its first transfer until the
// test has asked for the next one: a second start while one runs is dropped or replaces it.

#include "client/core/programs/HttpWorker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Holds the transfer of "first" until released; answers the others at once. A transfer ends as
// cancelled when its progress report asks it to stop.
class HeldFetch
{
public:
    HttpWorker::Fetch Fetch()
    {
        return [this](const win::HttpTransferRequest& request) {
            std::unique_lock lock(m_mutex);
            m_entered = true;
            m_changed.notify_all();
            if (request.url == "first")
                m_changed.wait(lock, [this] { return m_released; });
            win::HttpTransferResult result;
            result.outcome = request.progress(0, 0) ? win::HttpOutcome::Done : win::HttpOutcome::Cancelled;
            return result;
        };
    }
    void WaitEntered()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

TEST(HttpWorkerTest, ASecondStartWhileOneRunsIsDroppedOrReplacesIt)
{
    HeldFetch fetch;
    HttpWorker worker(1000, 1024, /*keepAnswer=*/false, fetch.Fetch());
    std::mutex mutex;
    std::vector<std::string> done;
    auto record = [&](const char* name) {
        return [&, name](win::HttpTransferResult result) {
            std::lock_guard lock(mutex);
            done.push_back(std::string(name) +
                           (result.outcome == win::HttpOutcome::Done ? " done" : " cancelled"));
        };
    };

    EXPECT_TRUE(worker.StartIfIdle("first", record("first")));
    fetch.WaitEntered();
    EXPECT_TRUE(worker.Running());
    EXPECT_FALSE(worker.StartIfIdle("dropped", record("dropped")));
    worker.StartReplacing("second", record("second"));
    worker.StartReplacing("third", record("third"));
    fetch.Release();
    worker.Wait();
    EXPECT_FALSE(worker.Running());
    // The running one is stopped and still reports; of those waiting only the last one runs.
    EXPECT_EQ(done, (std::vector<std::string>{"first cancelled", "third done"}));

    EXPECT_TRUE(worker.StartIfIdle("fourth", record("fourth")));
    worker.Wait();
    EXPECT_EQ(done.back(), "fourth done");
}

// Destroying the worker stops the transfer that runs, and one stopped so reports nothing.
TEST(HttpWorkerTest, DestroyingTheWorkerStopsItsTransferSilently)
{
    bool reported = false;
    std::mutex mutex;
    std::condition_variable entered;
    bool inside = false;
    {
        HttpWorker worker(1000, 1024, /*keepAnswer=*/false, [&](const win::HttpTransferRequest& request) {
            {
                std::lock_guard lock(mutex);
                inside = true;
                entered.notify_all();
            }
            // A transfer ends at the first progress report that asks it to stop.
            while (request.progress(0, 0)) {
            }
            return win::HttpTransferResult{};
        });
        worker.StartIfIdle("silent", [&](win::HttpTransferResult) { reported = true; });
        std::unique_lock lock(mutex);
        entered.wait(lock, [&] { return inside; });
    }
    EXPECT_FALSE(reported);
}

} // namespace

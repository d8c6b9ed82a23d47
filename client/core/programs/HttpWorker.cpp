/*
 * Runs queued transfers one after another on a thread that ends when nothing is left to do. The
 * mutex guards m_running and the single waiting job, while two atomic flags let a running transfer
 * be told to end without taking the lock.
 */
#include "client/core/programs/HttpWorker.h"

#include <utility>

HttpWorker::HttpWorker(win::DWORD timeoutMs, uint64_t maxAnswerBytes, bool keepAnswer, Fetch fetch)
    : m_timeoutMs(timeoutMs), m_maxAnswerBytes(maxAnswerBytes), m_keepAnswer(keepAnswer),
      m_fetch(std::move(fetch))
{
}

HttpWorker::~HttpWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_next.reset();
    }
    // Joined outside the lock, because Run needs the lock to leave its loop.
    if (m_thread.joinable())
        m_thread.join();
}

bool HttpWorker::Running()
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

bool HttpWorker::StartIfIdle(const std::string& address, Done done)
{
    std::lock_guard lock(m_mutex);
    if (m_running)
        return false;
    Launch({address, std::move(done)});
    return true;
}

void HttpWorker::StartReplacing(const std::string& address, Done done)
{
    std::lock_guard lock(m_mutex);
    if (!m_running) {
        Launch({address, std::move(done)});
        return;
    }
    // There is one waiting place: a job already in it is overwritten and its callback never runs.
    m_next = Job{address, std::move(done)};
    m_cancel = true;
}

// The caller holds m_mutex and has seen m_running false.
void HttpWorker::Launch(Job job)
{
    // The last worker has left its loop (it cleared m_running under the lock); only its thread
    // is left to collect, and that needs the lock no more.
    if (m_thread.joinable())
        m_thread.join();
    m_next = std::move(job);
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

void HttpWorker::Wait()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running; });
}

void HttpWorker::Run()
{
    for (;;) {
        Job job;
        {
            std::lock_guard lock(m_mutex);
            // Finding no job and clearing m_running happen under one lock, so no job can be queued
            // to a worker that is about to leave.
            if (!m_next || m_stop) {
                m_running = false;
                m_idle.notify_all();
                return;
            }
            job = std::move(*m_next);
            m_next.reset();
            // Cleared as the next job is taken, or the request that stopped the old transfer would
            // stop this one too.
            m_cancel = false;
        }
        win::HttpTransferRequest request;
        request.url = job.address;
        request.timeoutMs = m_timeoutMs;
        request.maxAnswerBytes = m_maxAnswerBytes;
        request.keepAnswer = m_keepAnswer;
        request.progress = [this](uint64_t, uint64_t) { return !m_stop && !m_cancel; };
        win::HttpTransferResult result = m_fetch(request);
        if (!m_stop)
            job.done(std::move(result));
    }
}

#include "client/core/programs/HttpIgnoreListUpload.h"

#include "platform/base/Trace.h"
#include "platform/shell/HttpTransfer.h"

HttpIgnoreListUpload::HttpIgnoreListUpload(win::DWORD timeoutMs, uint64_t maxAnswerBytes)
    : m_timeoutMs(timeoutMs), m_maxAnswerBytes(maxAnswerBytes)
{
}

HttpIgnoreListUpload::~HttpIgnoreListUpload()
{
    // The transfer's progress reports come regularly even while the peer is silent, so the worker
    // ends soon after it is asked to and shutdown does not wait out the time-out.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

bool HttpIgnoreListUpload::Running()
{
    return m_running;
}

void HttpIgnoreListUpload::Start(const std::string& address)
{
    if (m_running) {
        win::trace::Write("HttpIgnoreListUpload: an upload still runs; this one is dropped");
        return;
    }
    // The previous worker has finished its work; only its thread is left to collect.
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_worker = std::thread([this, address] { Upload(address); });
}

void HttpIgnoreListUpload::Upload(const std::string& address)
{
    win::HttpTransferRequest request;
    request.url = address;
    request.timeoutMs = m_timeoutMs;
    request.maxAnswerBytes = m_maxAnswerBytes;
    request.keepAnswer = false;
    request.progress = [this](uint64_t, uint64_t) { return !m_stop; };
    win::HttpTransferResult result = win::HttpTransfer(request);
    // The address carries the user's name and list: only the outcome is traced.
    if (result.outcome != win::HttpOutcome::Done && result.outcome != win::HttpOutcome::Cancelled)
        win::trace::Write("HttpIgnoreListUpload: the upload failed: " + result.error);
    m_running = false;
}

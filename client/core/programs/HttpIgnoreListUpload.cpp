/*
 * Wraps a worker that discards the answer, so an upload leaves nothing behind but a trace line
 * when it fails or is dropped.
 */
#include "client/core/programs/HttpIgnoreListUpload.h"

#include "platform/base/Trace.h"

HttpIgnoreListUpload::HttpIgnoreListUpload(win::DWORD timeoutMs, uint64_t maxAnswerBytes)
    : m_worker(timeoutMs, maxAnswerBytes, /*keepAnswer=*/false)
{
}

bool HttpIgnoreListUpload::Running()
{
    return m_worker.Running();
}

void HttpIgnoreListUpload::Start(const std::string& address)
{
    // The callback runs on the worker thread; it captures nothing, so it depends on no state of
    // this object.
    const bool started = m_worker.StartIfIdle(address, [](win::HttpTransferResult result) {
        // The address carries the user's name and list: only the outcome is traced.
        if (result.outcome != win::HttpOutcome::Done)
            win::trace::Write("HttpIgnoreListUpload: the upload failed: " + result.error);
    });
    if (!started)
        win::trace::Write("HttpIgnoreListUpload: an upload still runs; this one is dropped");
}

#pragma once
// The ignore-list upload over HTTP(S): each upload is one GET on the worker (HttpWorker), with a
// time-out and a bound on the answer, which is read and thrown away (nothing is written to any
// folder). One upload at a time; destroying the uploader stops a running upload and waits for it.

#include "client/core/programs/HttpWorker.h"
#include "client/core/programs/IIgnoreListUpload.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class HttpIgnoreListUpload : public IIgnoreListUpload
{
public:
    explicit HttpIgnoreListUpload(win::DWORD timeoutMs = 30000, uint64_t maxAnswerBytes = 64 * 1024);

    bool Running() override;
    // A call while the previous upload still runs is dropped.
    void Start(const std::string& address) override;
    // Returns once the upload has ended.
    void Wait() { m_worker.Wait(); }

private:
    HttpWorker m_worker;
};

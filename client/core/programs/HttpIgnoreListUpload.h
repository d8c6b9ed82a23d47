#pragma once
// The ignore-list upload over HTTP(S): each upload is one GET on its own worker thread, with a
// time-out and a bound on the answer, which is read and thrown away (nothing is written to any
// folder). One worker at a time; destroying the uploader stops a running worker and waits for it.

#include "client/core/programs/IIgnoreListUpload.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class HttpIgnoreListUpload : public IIgnoreListUpload
{
public:
    explicit HttpIgnoreListUpload(win::DWORD timeoutMs = 30000, uint64_t maxAnswerBytes = 64 * 1024);
    ~HttpIgnoreListUpload() override;
    HttpIgnoreListUpload(const HttpIgnoreListUpload&) = delete;
    HttpIgnoreListUpload& operator=(const HttpIgnoreListUpload&) = delete;

    bool Running() override;
    // A call while the previous worker still runs is dropped.
    void Start(const std::string& address) override;

private:
    void Upload(const std::string& address);

    const win::DWORD m_timeoutMs;
    const uint64_t m_maxAnswerBytes;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

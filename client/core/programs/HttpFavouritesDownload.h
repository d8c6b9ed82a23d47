#pragma once
// The favourites download over HTTP(S) on the worker (HttpWorker): the file is kept in a private
// temporary file until the window thread takes it. Only the last finished download's outcome is
// kept; destroying the downloader stops a running download and waits for it.

#include "client/core/programs/HttpWorker.h"
#include "client/core/programs/IFavouritesDownload.h"

#include <mutex>

class HttpFavouritesDownload : public IFavouritesDownload
{
public:
    // fetch is there for tests.
    explicit HttpFavouritesDownload(HttpWorker::Fetch fetch = win::HttpTransfer);

    void Start(const std::string& address, win::HWND window, win::UINT message, uint32_t ticket) override;
    std::optional<win::HttpTransferResult> Take(uint32_t ticket) override;
    // Returns once no download runs; the message of the last one has been posted.
    void Wait() { m_worker.Wait(); }

private:
    struct Finished
    {
        uint32_t ticket = 0;
        win::HttpTransferResult result;
    };

    std::mutex m_mutex;
    std::optional<Finished> m_finished;
    // Last: it goes first, so the worker's callback never outlives what it fills.
    HttpWorker m_worker;
};

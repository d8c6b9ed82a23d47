#include "client/core/programs/HttpFavouritesDownload.h"

#include "platform/user/core/WinUser.h"

#include <utility>

namespace {

// The favourites menu waits for the file at every sign-on: it is kept short and small.
constexpr win::DWORD kFavouritesTimeoutMs = 10000;
constexpr uint64_t kFavouritesMaxBytes = 256 * 1024;

} // namespace

HttpFavouritesDownload::HttpFavouritesDownload(HttpWorker::Fetch fetch)
    : m_worker(kFavouritesTimeoutMs, kFavouritesMaxBytes, /*keepAnswer=*/true, std::move(fetch))
{
}

void HttpFavouritesDownload::Start(const std::string& address, win::HWND window, win::UINT message,
                                   uint32_t ticket)
{
    m_worker.StartReplacing(address, [this, window, message, ticket](win::HttpTransferResult result) {
        {
            std::lock_guard lock(m_mutex);
            m_finished = Finished{ticket, std::move(result)};
        }
        // A window that is gone takes nothing: the file waits for the next download or the end.
        win::PostMessage(window, message, ticket, 0);
    });
}

std::optional<win::HttpTransferResult> HttpFavouritesDownload::Take(uint32_t ticket)
{
    std::lock_guard lock(m_mutex);
    if (!m_finished || m_finished->ticket != ticket)
        return std::nullopt;
    std::optional<win::HttpTransferResult> result = std::move(m_finished->result);
    m_finished.reset();
    return result;
}

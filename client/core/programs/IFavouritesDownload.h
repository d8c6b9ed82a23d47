#pragma once
// The favourites download: the community's favourites file fetched on a worker thread after each
// sign-on, so that a slow web server never holds up the window thread inside the library's
// callback. Its outcome is posted back to the window that asked and taken there.

#include "platform/base/WinTypes.h"
#include "platform/shell/HttpTransfer.h"

#include <cstdint>
#include <optional>
#include <string>

class IFavouritesDownload
{
public:
    virtual ~IFavouritesDownload() = default;
    // Starts fetching the address; a download still running is stopped and gives way. When this
    // one ends, `message` is posted to `window` with the ticket as its wParam.
    virtual void Start(const std::string& address, win::HWND window, win::UINT message, uint32_t ticket) = 0;
    // The outcome of the download with that ticket, once its message came; nothing for any
    // other ticket or a second time.
    virtual std::optional<win::HttpTransferResult> Take(uint32_t ticket) = 0;
};

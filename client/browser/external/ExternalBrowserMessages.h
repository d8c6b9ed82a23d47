#pragma once
// The window messages that the bridge and the browser item post to the external browser view
// (both parameters 0), and the commands the view posts to the browser's window.

#include "platform/base/WinTypes.h"

// The browser began loading for the view's window, or echoed a new HTML page for it.
constexpr win::UINT kNetscapeProgressBegin = 0x1d69;
// The embedded document's content changed: the page is loaded.
constexpr win::UINT kNetscapeContentChanged = 0x1d71;
// A URL echo refreshed the view's record (URL and title).
constexpr win::UINT kNetscapeRecordRefreshed = 0x1d72;
// The browser asked the client to open a URL of one of its protocols.
constexpr win::UINT kNetscapeProtocolUrl = 0x1d73;

// WM_COMMAND ids of the browser's own menu.
constexpr win::WORD kNetscapeStopCommand = 0x801B;
constexpr win::WORD kNetscapeReloadCommand = 0x800E;

#pragma once
// One attached view of the bridge: the browser window that shows its pages, and what the
// browser last reported of it.

#include <cstdint>
#include <string>

class INetscapeView;

// The window id of a record that the browser has not answered yet: the browser opens a new one.
constexpr uint32_t kNoBrowserWindow = 0xFFFFFFFF;

struct CNetscapeWindowRecord
{
    INetscapeView* view = nullptr; // not owned
    uint32_t windowId = kNoBrowserWindow;
    uint32_t progressId = 0; // 0 until a WWW_BeginProgress for the window
    std::string url;
    std::string title;
    // The page the record showed before a URL of the client's protocols replaced its URL: the
    // origin of that link.
    std::string linkOrigin;
};

#pragma once
// The external browser's document as the view holds it. Without an embedding mechanism on this
// platform the item is the program registered as the LocalServer32 of the browser's class: it
// is started as a child (argv, no shell, nothing from outside on its command line) and its
// published top window stands for the in-place window. "Show in place" restores that window
// and brings it forward; Stop and Refresh post the browser's menu commands to it. The content
// change notice comes from the browser's WWW_EndProgress through the bridge.
//
// One process serves every item of the run, as one server did: the first item starts it,
// later ones use it while it runs. Only that process is ever ended, held by its handle, never a
// process found by id, which may by then be another program or a browser the user started.

#include "platform/base/WinTypes.h"

#include <string>

// The registry key whose default value names the browser's document server.
constexpr const char* kNetscapeItemServerKey = "CLSID\\{61D8DE20-CA9A-11CE-9EA5-0080C82BE3B6}\\LocalServer32";

// The browser process this client started (one per run).
class NetscapeServerProcess
{
public:
    // How long a polite end may take before the hard one.
    static constexpr win::DWORD kPoliteEndMs = 2000;
    // How long a started browser may take to publish its window, and how often it is looked for.
    static constexpr win::DWORD kReadyWaitMs = 5000;
    static constexpr win::DWORD kReadyPollMs = 20;

    NetscapeServerProcess() = default;
    ~NetscapeServerProcess();
    NetscapeServerProcess(const NetscapeServerProcess&) = delete;
    NetscapeServerProcess& operator=(const NetscapeServerProcess&) = delete;

    // Starts the registered program unless it runs already; false when none is registered, the
    // value names no existing regular executable file, or it cannot be started.
    bool Launch();
    // Waits (platform clock, up to kReadyWaitMs) until the running process published its window:
    // the browser serves its DDE interface from then on. False when it ended or never did.
    bool WaitUntilReady() const;
    bool IsRunning() const;
    win::DWORD ProcessId() const { return m_processId; }
    // The top window the process published; null until it has.
    win::HWND Window() const;
    // SIGTERM, then SIGKILL after kPoliteEndMs (platform clock), then reaped; false when no
    // process of ours runs.
    bool End();

private:
    win::HANDLE m_process = nullptr;
    win::DWORD m_processId = 0;
};

class CNetscapeItem
{
public:
    explicit CNetscapeItem(NetscapeServerProcess& server) : m_server(server) {}

    // Creating the embedded item: the server is started, or joined while it runs, and is ready
    // once it has published its window, as a document server is once it has come up.
    bool CreateNewItem() { return m_server.Launch() && m_server.WaitUntilReady(); }
    // The window that stands for the in-place window; null while there is none.
    win::HWND GetInPlaceWindow() const { return m_server.IsRunning() ? m_server.Window() : nullptr; }
    // OLEIVERB_SHOW: restored and brought to the foreground.
    bool ShowInPlace() const;
    // WM_COMMAND with the id and parameter 0; false without a window.
    bool PostCommand(win::WORD id) const;
    NetscapeServerProcess& Server() const { return m_server; }

private:
    NetscapeServerProcess& m_server;
};

#pragma once
// The protocol client on Chromium's pipe: commands go out with ids, replies come back to the
// command's callback, events to the handler of their session. The pipe is read through the
// message wait of the thread that started the connection (win::detail::WatchFd), so replies and
// events run on that UI thread, never nested inside each other.

#include "platform/browser/DevToolsFrameReader.h"
#include "platform/browser/DevToolsMessage.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace win::browser {

class DevToolsConnection
{
public:
    using ReplyFn = std::function<void(const DevToolsMessage& reply)>;
    using EventFn = std::function<void(const DevToolsMessage& event)>;

    // fd is our end of the pipe (a stream socket: a write to a dead peer fails instead of
    // raising a signal); the connection owns it. onClosed runs once, when Chromium hangs up or
    // sends bad framing.
    DevToolsConnection(int fd, std::function<void()> onClosed);
    ~DevToolsConnection();
    DevToolsConnection(const DevToolsConnection&) = delete;
    DevToolsConnection& operator=(const DevToolsConnection&) = delete;

    // Watches the pipe on the calling thread's message wait.
    bool Watch();

    // Sends a command of the session (empty: the browser's); its reply goes to onReply. False
    // when the pipe is closed.
    bool Send(const std::string& method, const Json& params, const std::string& sessionId = {},
              ReplyFn onReply = {});
    // Sends a command and waits up to timeoutMs (real time) for its reply, without running the
    // message loop; what arrives meanwhile is handled after the reply. For start-up only.
    std::optional<DevToolsMessage> Call(const std::string& method, const Json& params,
                                        const std::string& sessionId, int timeoutMs);

    // Waits up to timeoutMs (real time) until every command sent with a reply callback has had
    // its reply, handling what arrives meanwhile as the message wait would; true when none is
    // left waiting. For a caller that cannot go on without those answers.
    bool AwaitReplies(int timeoutMs);

    void SetSessionHandler(const std::string& sessionId, EventFn onEvent);
    void RemoveSessionHandler(const std::string& sessionId);

    bool closed() const { return m_fd < 0; }
    // At exit the thread's message wait may already be gone: closing then leaves it alone.
    void LeaveWatchAtExit() { m_watched = false; }
    // Waits up to timeoutMs (real time) for Chromium to hang up; true when it did.
    bool WaitForHangUp(int timeoutMs);

    // One received message, as the pipe delivers it (also the fuzz target's entry).
    void Dispatch(std::string_view text);

private:
    void OnReadable();
    // Reads what the pipe holds into the reader; false when the pipe ended or failed.
    bool ReadAvailable(const std::function<void(std::string_view)>& onMessage);
    void Close();

    int m_fd;
    bool m_watched = false;
    std::function<void()> m_onClosed;
    DevToolsFrameReader m_reader;
    long long m_nextId = 1;
    std::map<long long, ReplyFn> m_replies;
    std::map<std::string, EventFn> m_sessions;
};

} // namespace win::browser

/*
 * Three paths read the pipe: the watch set up by Watch, and the poll loops of Call, AwaitReplies
 * and WaitForHangUp. They share ReadAvailable, which drains the socket through the frame reader,
 * and differ in what they do with the messages. Dispatch routes a reply by its id and an event by
 * its session. A failed read or write ends in Close, after which m_fd is -1 and Send returns
 * false.
 */
#include "platform/browser/DevToolsConnection.h"

#include "platform/user/core/WinUser.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace win::browser {

DevToolsConnection::DevToolsConnection(int fd, std::function<void()> onClosed)
    : m_fd(fd), m_onClosed(std::move(onClosed))
{
}

DevToolsConnection::~DevToolsConnection()
{
    // Cleared first, so that Close does not call back into an owner that is letting go of the
    // connection.
    m_onClosed = nullptr;
    Close();
}

bool DevToolsConnection::Watch()
{
    // m_watched stays false when the watch fails, so Close unwatches only a descriptor that was
    // really watched.
    m_watched = m_fd >= 0 && detail::WatchFd(m_fd, POLLIN, [this](short) { OnReadable(); });
    return m_watched;
}

bool DevToolsConnection::Send(const std::string& method, const Json& params, const std::string& sessionId,
                              ReplyFn onReply)
{
    if (m_fd < 0)
        return false;
    const long long id = m_nextId++;
    Json command = {{"id", id}, {"method", method}, {"params", params}};
    if (!sessionId.empty())
        command["sessionId"] = sessionId;
    // Text that is not valid UTF-8 gets replacement characters here instead of making dump throw.
    // A NUL inside a string is escaped by JSON, so the byte appended next is the only one and ends
    // the message.
    std::string text = command.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.push_back('\0');
    // send may take only part: with 100 of 250 bytes gone, the next round starts at offset 100.
    for (size_t sent = 0; sent < text.size();) {
        ssize_t n = ::send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Close();
            return false;
        }
        sent += size_t(n);
    }
    // Stored only after the whole command went out, so a failed Send never calls onReply. No reply
    // can slip by before this, since Send reads nothing.
    if (onReply)
        m_replies[id] = std::move(onReply);
    return true;
}

std::optional<DevToolsMessage> DevToolsConnection::Call(const std::string& method, const Json& params,
                                                        const std::string& sessionId, int timeoutMs)
{
    std::optional<DevToolsMessage> reply;
    // The id Send is about to use; it has to be read before the call, which advances the counter.
    const long long id = m_nextId;
    if (!Send(method, params, sessionId))
        return std::nullopt;
    // Holds copies, because the views handed out by the reader end with the callback.
    std::vector<std::string> later;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!reply && m_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to go on.
        if (::poll(&p, 1, int(left.count())) <= 0)
            continue;
        const bool open = ReadAvailable([&](std::string_view text) {
            std::optional<DevToolsMessage> m = ParseDevToolsMessage(text);
            if (m && m->kind == DevToolsMessage::Kind::Reply && m->id == id)
                reply = std::move(m);
            else
                later.emplace_back(text);
        });
        if (!open)
            Close();
    }
    // Runs after a timeout too, so events that came meanwhile are not lost. The awaited reply,
    // should it come later, finds no callback and is dropped by Dispatch.
    for (const std::string& text : later)
        Dispatch(text);
    return reply;
}

bool DevToolsConnection::AwaitReplies(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A callback run from here may send further commands with callbacks; they prolong the wait,
    // but within the same deadline.
    while (!m_replies.empty() && m_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            continue;
        if (!ReadAvailable([this](std::string_view text) { Dispatch(text); }))
            Close();
    }
    // Close empties m_replies as well, so an empty map alone does not mean that the answers came.
    return m_fd >= 0 && m_replies.empty();
}

void DevToolsConnection::SetSessionHandler(const std::string& sessionId, EventFn onEvent)
{
    m_sessions[sessionId] = std::move(onEvent);
}

void DevToolsConnection::RemoveSessionHandler(const std::string& sessionId)
{
    m_sessions.erase(sessionId);
}

bool DevToolsConnection::WaitForHangUp(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        // Messages read here are discarded: no reply callback or session handler runs for them.
        if (::poll(&p, 1, int(left.count())) > 0 && !ReadAvailable([](std::string_view) {}))
            Close();
    }
    return true;
}

void DevToolsConnection::Dispatch(std::string_view text)
{
    std::optional<DevToolsMessage> message = ParseDevToolsMessage(text);
    if (!message)
        return;
    if (message->kind == DevToolsMessage::Kind::Reply) {
        auto it = m_replies.find(message->id);
        if (it == m_replies.end())
            return;
        // Taken out of the map before the call, since the callback may send commands that add
        // entries, or cause a Close that clears them.
        ReplyFn onReply = std::move(it->second);
        m_replies.erase(it);
        onReply(*message);
        return;
    }
    auto it = m_sessions.find(message->sessionId);
    if (it == m_sessions.end())
        return;
    // The handler may remove itself (a control released from inside its own event).
    EventFn onEvent = it->second;
    onEvent(*message);
}

void DevToolsConnection::OnReadable()
{
    if (!ReadAvailable([this](std::string_view text) { Dispatch(text); }))
        Close();
}

bool DevToolsConnection::ReadAvailable(const std::function<void(std::string_view)>& onMessage)
{
    char buffer[65536];
    for (;;) {
        // A handler run by the previous Feed may have closed the pipe through a failed Send.
        if (m_fd < 0)
            return false;
        ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        // Zero bytes means the other end hung up; it is treated like a read error.
        if (n <= 0)
            return false;
        if (!m_reader.Feed(std::string_view(buffer, size_t(n)), onMessage))
            return false;
    }
}

void DevToolsConnection::Close()
{
    if (m_fd < 0)
        return;
    // Unwatched while the number is still ours: once closed, the system may give it to another
    // file.
    if (m_watched)
        detail::UnwatchFd(m_fd);
    m_watched = false;
    ::close(m_fd);
    m_fd = -1;
    // Waiting callbacks are dropped without being called, so a caller learns of the loss through
    // onClosed.
    m_replies.clear();
    // Moved out and cleared so that it runs once; m_fd is already -1, so a Close from inside it
    // returns at once.
    if (auto onClosed = std::move(m_onClosed)) {
        m_onClosed = nullptr;
        onClosed();
    }
}

} // namespace win::browser

// Program windows across programs: publishing, finding, sending WM_COPYDATA and plain
// messages, posting, and restore and foreground requests, on both ends of the channel.

#include "platform/base/Clock.h"
#include "platform/ipc/DispatchingWait.h"
#include "platform/ipc/Ipc.h"
#include "platform/ipc/IpcHost.h"
#include "platform/ipc/PeerScan.h"
#include "platform/ipc/Rendezvous.h"
#include "platform/ipc/ThreadPort.h"
#include "platform/ipc/WindowRegistry.h"
#include "platform/user/core/WinUser.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace win {
namespace {

using ipc::ChannelMessage;
using ipc::ChannelSocket;
using ipc::ChannelStatus;
using ipc::MessageKind;
using ipc::WindowRegistry;

constexpr UINT kWmCommand = 0x0111;
// Channel threads never wait longer than this for a window, whatever the sender asked.
constexpr UINT kLongestRemoteWaitMs = 60000;
// Requests that the peer's channel threads answer by themselves.
constexpr uint64_t kReplyMs = 5000;

// Messages of the system below WM_USER may carry pointers, which mean nothing in another
// program; only these few travel.
bool travels(UINT message)
{
    // WM_SETTEXT (0x000C), whose lParam is a pointer, is held back, while WM_USER + 1 (0x0401)
    // goes through as plain numbers. WM_COPYDATA fails this test as well: its block has to be
    // copied, so the send paths test for it separately and posting refuses it.
    return message == WM_NULL || message == WM_CLOSE || message == kWmCommand || message >= WM_USER;
}

// The receiver's copy of a WM_COPYDATA block, which ends with a zero byte that its length does
// not count.
struct CopyOfData
{
    std::vector<uint8_t> block;
    // lpData points into block, so the two must stay together; the shared pointer keeps them at
    // one address for as long as a message needs them.
    COPYDATASTRUCT cds;
};

std::shared_ptr<CopyOfData> MakeCopy(std::vector<uint8_t> bytes, uint64_t dwData)
{
    auto copy = std::make_shared<CopyOfData>();
    copy->block = std::move(bytes);
    copy->cds.dwData = static_cast<ULONG_PTR>(dwData);
    // The length is taken before the extra zero is added and the pointer after it, since push_back
    // may move the block. Five bytes give cbData 5 and a block of 6; no bytes give cbData 0 and a
    // pointer to a single zero, not null.
    copy->cds.cbData = static_cast<DWORD>(copy->block.size());
    copy->block.push_back(0);
    copy->cds.lpData = copy->block.data();
    return copy;
}

// The message holds the copy: when the time-out passes first the message stays queued, and the
// window takes it later, from memory that is still there.
LRESULT SendCopy(HWND target, WPARAM sender, std::shared_ptr<CopyOfData> copy, UINT flags, UINT timeoutMs,
                 DWORD_PTR* result)
{
    // Taken before the call, because the order in which arguments are evaluated is open and copy
    // may already be moved from. The address stays good: moving the shared pointer does not move
    // the object.
    const LPARAM lParam = reinterpret_cast<LPARAM>(&copy->cds);
    return detail::SendMessageTimeoutHolding(target, WM_COPYDATA, sender, lParam, flags, timeoutMs, result,
                                             std::move(copy));
}

struct RequestHandler
{
    std::mutex mutex;
    std::function<BOOL(HWND, ipc::WindowRequest)> handler;
};

RequestHandler& requestHandler()
{
    // Never destroyed, as channel threads may still ask for it while the process ends.
    static RequestHandler* h = new RequestHandler;
    return *h;
}

BOOL carryOut(HWND hwnd, ipc::WindowRequest request)
{
    // Copied under the lock and called without it, so a slow handler does not hold up
    // SetWindowRequestHandler, and a handler may even call that itself.
    std::function<BOOL(HWND, ipc::WindowRequest)> handler;
    {
        RequestHandler& h = requestHandler();
        std::lock_guard lock(h.mutex);
        handler = h.handler;
    }
    return handler ? handler(hwnd, request) : TRUE;
}

DWORD selfPid()
{
    return static_cast<DWORD>(::getpid());
}

// ---- the receiving end (channel threads)

void reply(ChannelSocket& socket, const ChannelMessage& message)
{
    // The outcome is not looked at: when the asker has gone there is nobody left to tell. The
    // deadline keeps a peer that does not read from holding this thread for long.
    socket.writeMessage(message, clock::NowMs() + kReplyMs);
}

ChannelMessage status(ChannelStatus s)
{
    ChannelMessage m;
    m.kind = MessageKind::Status;
    m.status = s;
    return m;
}

ChannelMessage found(HWND hwnd)
{
    ChannelMessage m;
    m.kind = MessageKind::WindowFound;
    // A null window travels as 0, which the asking side takes as "none here".
    m.window = reinterpret_cast<uintptr_t>(hwnd);
    return m;
}

void onFindWindow(ChannelSocket& socket, ChannelMessage& request)
{
    // A class name or title that the asker left out stays empty here and matches any window.
    reply(socket, found(WindowRegistry::Get().find(request.className, request.title)));
}

void onProcessWindow(ChannelSocket& socket, ChannelMessage&)
{
    reply(socket, found(WindowRegistry::Get().first()));
}

void onSend(ChannelSocket& socket, ChannelMessage& request)
{
    ChannelMessage answer;
    answer.kind = MessageKind::SendResult;
    HWND target = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
    // A request for 120000 ms waits 60000, one for 2000 ms waits 2000.
    UINT timeout = std::min<UINT>(request.timeoutMs, kLongestRemoteWaitMs);
    // The number in the request becomes a usable handle only if this process published that
    // window; other windows of the process answer NoWindow.
    if (!WindowRegistry::Get().isPublished(target)) {
        answer.status = ChannelStatus::NoWindow;
    } else if (request.copy != (request.message == WM_COPYDATA) ||
               (!request.copy && !travels(request.message))) {
        // The copy flag and the message number must agree. WM_COPYDATA without the flag would hand
        // the window an lParam that is an address in another process, and the flag on another
        // message would put a record where none is expected.
        answer.status = ChannelStatus::Refused;
    } else {
        DWORD_PTR result = 0;
        LRESULT ok;
        if (request.copy) {
            std::shared_ptr<CopyOfData> copy = MakeCopy(std::move(*request.data), request.dwData);
            HWND sender = nullptr;
            if (request.wParam) {
                DWORD peer = socket.peer().pid;
                // wParam is a handle of the sending process. It is turned into this process's
                // handle for that window, with the process id taken from the socket's credentials,
                // so that the receiving window can answer through it. When the peer is this very
                // process, the number is already a handle that works here.
                sender = peer == selfPid() ? reinterpret_cast<HWND>(static_cast<uintptr_t>(request.wParam))
                                           : WindowRegistry::Get().remoteHandle(peer, request.wParam);
            }
            // The sender's flags do not travel: SMTO_BLOCK shapes only the wait in the sending
            // program.
            ok = SendCopy(target, reinterpret_cast<WPARAM>(sender), std::move(copy), SMTO_NORMAL, timeout,
                          &result);
        } else {
            ok = SendMessageTimeout(target, request.message, static_cast<WPARAM>(request.wParam),
                                    static_cast<LPARAM>(request.lParam), SMTO_NORMAL, timeout, &result);
        }
        if (ok) {
            answer.status = ChannelStatus::Ok;
            answer.result = result;
        } else {
            // Anything but a time-out becomes Failed, which the sender's errorFor turns into
            // ERROR_INVALID_WINDOW_HANDLE.
            answer.status = GetLastError() == ERROR_TIMEOUT ? ChannelStatus::TimedOut : ChannelStatus::Failed;
        }
    }
    reply(socket, answer);
}

void onPost(ChannelSocket& socket, ChannelMessage& request)
{
    HWND target = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
    // Ok means only that the message was queued; what the window makes of it is not reported. A
    // PostMessage that fails answers NoWindow, like a window that is not published.
    ChannelStatus s;
    if (!WindowRegistry::Get().isPublished(target))
        s = ChannelStatus::NoWindow;
    else if (!travels(request.message))
        s = ChannelStatus::Refused;
    else if (!PostMessage(target, request.message, static_cast<WPARAM>(request.wParam),
                          static_cast<LPARAM>(request.lParam)))
        s = ChannelStatus::NoWindow;
    else
        s = ChannelStatus::Ok;
    reply(socket, status(s));
}

void onWindowRequest(ChannelSocket& socket, ChannelMessage& request)
{
    HWND target = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
    // The alive question is settled by the registry alone and does not reach the request handler.
    ChannelStatus s;
    if (!WindowRegistry::Get().isPublished(target))
        s = ChannelStatus::NoWindow;
    else if (request.request == ipc::kWindowAliveRequest)
        s = ChannelStatus::Ok;
    else
        s = carryOut(target, static_cast<ipc::WindowRequest>(request.request)) ? ChannelStatus::Ok
                                                                               : ChannelStatus::Failed;
    reply(socket, status(s));
}

void setHandlers()
{
    static std::once_flag once;
    // Runs before ensureListening: a connection that came in first would find no handler for its
    // message and be closed without an answer.
    std::call_once(once, [] {
        ipc::IpcHost& host = ipc::IpcHost::Get();
        host.setHandler(MessageKind::FindWindow, onFindWindow);
        host.setHandler(MessageKind::ProcessWindow, onProcessWindow);
        host.setHandler(MessageKind::Send, onSend);
        host.setHandler(MessageKind::Post, onPost);
        host.setHandler(MessageKind::WindowRequest, onWindowRequest);
    });
}

// ---- the sending end

DWORD errorFor(ChannelStatus s)
{
    // The cases that only break, and a number outside the enum received from a peer, end at the
    // return below the switch.
    switch (s) {
    case ChannelStatus::Ok:
        return ERROR_SUCCESS;
    case ChannelStatus::TimedOut:
        return ERROR_TIMEOUT;
    case ChannelStatus::Refused:
        return ERROR_ACCESS_DENIED;
    case ChannelStatus::NoWindow:
    case ChannelStatus::Failed:
        break;
    }
    return ERROR_INVALID_WINDOW_HANDLE;
}

// Connects to the program of a remote window; sets the last error when it cannot.
ChannelSocket connectTo(HWND hwnd, uint64_t& window)
{
    DWORD pid;
    // Fills window with the handle as the owning program knows it, the only form that program can
    // look up; callers pass the request's own window field here.
    if (!WindowRegistry::Get().resolve(hwnd, pid, window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return {};
    }
    // Checked on each call, so a folder that stops passing the check stops the sending side as
    // well.
    ipc::RendezvousCheck check = ipc::Rendezvous::Prepare();
    if (!check.ok) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    ChannelSocket s = ipc::ConnectToPeer(check.folder, pid);
    if (!s.valid())
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return s;
}

// A request answered with a Status by the peer's channel thread.
BOOL statusRequest(HWND hwnd, ChannelMessage request)
{
    // The request is taken by value because its window field is filled in here.
    ChannelSocket s = connectTo(hwnd, request.window);
    if (!s.valid())
        return FALSE;
    ChannelMessage answer;
    // A peer that closes, stays silent for kReplyMs or answers with another kind counts as a
    // window that is gone.
    if (!ipc::Exchange(s, request, answer, kReplyMs) || answer.kind != MessageKind::Status) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (answer.status != ChannelStatus::Ok) {
        SetLastError(errorFor(answer.status));
        return FALSE;
    }
    return TRUE;
}

std::optional<std::string> optionalText(LPCSTR s)
{
    // Null becomes nullopt, which matches any, while an empty string stays a text to compare.
    return s ? std::optional<std::string>(s) : std::nullopt;
}

LRESULT sendLocal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                  DWORD_PTR* result)
{
    if (message != WM_COPYDATA)
        return SendMessageTimeout(hwnd, message, wParam, lParam, flags, timeoutMs, result);
    // The receiver gets the same copy as from another program.
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The caller has already turned away a null record, a null block with a length, and a block
    // that is too long. A null block of length 0 gives an empty range. The copy also lets a
    // message that is still queued after the time-out outlive the caller's own block.
    const auto* bytes = static_cast<const uint8_t*>(cds->lpData);
    std::vector<uint8_t> block(bytes, bytes + cds->cbData);
    return SendCopy(hwnd, wParam, MakeCopy(std::move(block), cds->dwData), flags, timeoutMs, result);
}

} // namespace

BOOL PublishProgramWindow(HWND hwnd)
{
    char className[ipc::kMaxText + 1];
    // A remote handle is refused first: its window belongs to another program, and only the owner
    // can publish it. Child windows are refused because only top-level windows are offered to
    // others.
    if (!hwnd || WindowRegistry::IsRemote(hwnd) || !IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ||
        GetClassName(hwnd, className, sizeof className) <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    setHandlers();
    // Listening comes before publishing, so a window in the registry belongs to a program that
    // others can connect to.
    if (!ipc::IpcHost::Get().ensureListening()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return WindowRegistry::Get().publish(hwnd, className) ? TRUE : FALSE;
}

BOOL UnpublishProgramWindow(HWND hwnd)
{
    // The listener goes on running, as other windows and DDE instances may use it.
    return WindowRegistry::Get().unpublish(hwnd) ? TRUE : FALSE;
}

HWND FindProgramWindow(LPCSTR className, LPCSTR windowName)
{
    std::optional<std::string> cls = optionalText(className);
    std::optional<std::string> title = optionalText(windowName);
    // Needs no channel, so a window of this process is found even when the folder is refused.
    if (HWND own = WindowRegistry::Get().find(cls, title))
        return own;
    ipc::RendezvousCheck check = ipc::Rendezvous::Prepare();
    if (!check.ok) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    ChannelMessage request;
    request.kind = MessageKind::FindWindow;
    request.className = cls;
    request.title = title;
    HWND result = nullptr;
    // This process is left out, as its registry was searched above. A program that connects but
    // does not answer costs up to kReplyMs; the search then goes on with the next one.
    ipc::VisitPeers(check.folder, false, [&](DWORD pid, ChannelSocket& s) {
        ChannelMessage answer;
        if (!ipc::Exchange(s, request, answer, kReplyMs) || answer.kind != MessageKind::WindowFound ||
            !answer.window)
            return false;
        // The window number means something only together with its process id, so the pair is
        // turned into a handle of this process.
        result = WindowRegistry::Get().remoteHandle(pid, answer.window);
        return true;
    });
    return result;
}

HWND FindProgramWindowOfProcess(DWORD processId)
{
    // Answered from the registry without a connection, like the search above.
    if (processId == selfPid())
        return WindowRegistry::Get().first();
    ipc::RendezvousCheck check = ipc::Rendezvous::Prepare();
    if (!check.ok) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    ChannelSocket s = ipc::ConnectToPeer(check.folder, processId);
    if (!s.valid())
        return nullptr;
    ChannelMessage request, answer;
    request.kind = MessageKind::ProcessWindow;
    if (!ipc::Exchange(s, request, answer, kReplyMs) || answer.kind != MessageKind::WindowFound ||
        !answer.window)
        return nullptr;
    return WindowRegistry::Get().remoteHandle(processId, answer.window);
}

DWORD GetProgramWindowProcessId(HWND hwnd)
{
    DWORD pid;
    uint64_t window;
    // Only a window of another program resolves; any other live window belongs to this process.
    if (WindowRegistry::Get().resolve(hwnd, pid, window))
        return pid;
    return IsWindow(hwnd) ? selfPid() : 0;
}

LRESULT SendProgramMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A return of 0 can be a failed send or a window that replied 0; callers that must tell them
    // apart use the time-out variant.
    DWORD_PTR result = 0;
    if (!SendProgramMessageTimeout(hwnd, message, wParam, lParam, SMTO_NORMAL, kProgramSendTimeoutMs,
                                   &result))
        return 0;
    return static_cast<LRESULT>(result);
}

LRESULT SendProgramMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                  UINT timeoutMs, DWORD_PTR* result)
{
    // Cleared first, so every failure below leaves 0 in it.
    if (result)
        *result = 0;
    // Read only when the message is WM_COPYDATA; for other messages lParam may be a plain number.
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Holds for local and remote windows alike: a block of 65536 bytes passes, one of 65537 does
    // not.
    if (message == WM_COPYDATA &&
        (!cds || cds->cbData > kMaxCopyDataBytes || (cds->cbData && !cds->lpData))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!WindowRegistry::IsRemote(hwnd))
        return sendLocal(hwnd, message, wParam, lParam, flags, timeoutMs, result);
    if (message != WM_COPYDATA && !travels(message)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }

    ChannelMessage request;
    request.kind = MessageKind::Send;
    request.message = message;
    // The peer waits for its window no longer than this side waits for the peer.
    request.timeoutMs = timeoutMs;
    if (message == WM_COPYDATA) {
        // The sender is named by its own handle; a remote handle means nothing to the receiver.
        HWND sender = reinterpret_cast<HWND>(wParam);
        // A local handle travels as it is, and the receiver makes it into a handle of its own; a
        // remote one becomes 0, the same as no sender.
        request.wParam = WindowRegistry::IsRemote(sender) ? 0 : wParam;
        request.copy = true;
        request.dwData = cds->dwData;
        const auto* bytes = static_cast<const uint8_t*>(cds->lpData);
        request.data.emplace(bytes, bytes + cds->cbData);
    } else {
        request.wParam = wParam;
        request.lParam = static_cast<uint64_t>(lParam);
    }
    ChannelSocket s = connectTo(hwnd, request.window);
    if (!s.valid())
        return 0;

    // Starts after connecting, so it covers the writing and the wait but not the connect.
    uint64_t deadline = clock::NowMs() + timeoutMs;
    if (!s.writeMessage(request, deadline)) {
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    ChannelMessage answer;
    // Stays TimedOut unless a read finishes, so a wait that merely runs out needs no case of its
    // own.
    ChannelSocket::ReadResult outcome = ChannelSocket::ReadResult::TimedOut;
    if (flags & SMTO_BLOCK) {
        // Nothing is dispatched here: if the target window sends back to this thread meanwhile,
        // that message waits until this read ends.
        outcome = s.readMessage(answer, deadline);
    } else {
        bool finished = false;
        int fd = s.fd();
        // A watch callback is no message: a task on the port ends the message wait.
        std::shared_ptr<ipc::ThreadPort> port = ipc::ThreadPort::ForCurrentThread();
        detail::WatchFd(fd, POLLIN, [&](short) {
            // The descriptor may be reported again before the wait ends; a second read must not
            // overwrite the finished outcome.
            if (finished)
                return;
            // The deadline 0 has already passed, so this takes what has arrived without blocking
            // the thread. TimedOut then means that the answer is not complete yet, and the watch
            // stays on.
            ChannelSocket::ReadResult r = s.readMessage(answer, 0);
            if (r != ChannelSocket::ReadResult::TimedOut) {
                outcome = r;
                finished = true;
                if (port)
                    port->post([] {});
            }
        });
        ipc::WaitDispatching([&] { return finished; }, deadline);
        // The callback refers to locals of this function, so the watch has to go before they do.
        detail::UnwatchFd(fd);
    }
    if (outcome == ChannelSocket::ReadResult::TimedOut) {
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    // The peer closed the channel, the channel broke or another kind of message came; the window
    // is reported as gone.
    if (outcome != ChannelSocket::ReadResult::Message || answer.kind != MessageKind::SendResult) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (answer.status != ChannelStatus::Ok) {
        SetLastError(errorFor(answer.status));
        return 0;
    }
    if (result)
        *result = static_cast<DWORD_PTR>(answer.result);
    return 1;
}

BOOL PostProgramMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Refused for local windows too: the block has to live until the receiver has read it, and a
    // post does not wait for that.
    if (message == WM_COPYDATA) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!WindowRegistry::IsRemote(hwnd))
        return PostMessage(hwnd, message, wParam, lParam);
    if (!travels(message)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    ChannelMessage request;
    request.kind = MessageKind::Post;
    request.message = message;
    request.wParam = wParam;
    request.lParam = static_cast<uint64_t>(lParam);
    // Blocks without dispatching until the peer confirms that the message was queued, at most
    // kReplyMs for the exchange.
    return statusRequest(hwnd, request);
}

namespace {

BOOL windowRequest(HWND hwnd, ipc::WindowRequest which)
{
    if (!WindowRegistry::IsRemote(hwnd)) {
        // A local window only has to be live, whereas a remote one must also be published by its
        // program.
        if (!IsWindow(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        return carryOut(hwnd, which);
    }
    ChannelMessage request;
    request.kind = MessageKind::WindowRequest;
    request.request = static_cast<uint8_t>(which);
    return statusRequest(hwnd, request);
}

} // namespace

BOOL IsProgramWindow(HWND hwnd)
{
    if (!WindowRegistry::IsRemote(hwnd))
        return IsWindow(hwnd);
    ChannelMessage request;
    request.kind = MessageKind::WindowRequest;
    request.request = ipc::kWindowAliveRequest;
    // FALSE also when the owning program cannot be reached or does not answer in time.
    return statusRequest(hwnd, request);
}

BOOL RestoreProgramWindow(HWND hwnd)
{
    return windowRequest(hwnd, ipc::WindowRequest::Restore);
}

BOOL SetForegroundProgramWindow(HWND hwnd)
{
    return windowRequest(hwnd, ipc::WindowRequest::Foreground);
}

namespace ipc {

void SetWindowRequestHandler(std::function<BOOL(HWND, WindowRequest)> handler)
{
    RequestHandler& h = requestHandler();
    std::lock_guard lock(h.mutex);
    // An empty function brings back the state without a handler. A request that has already copied
    // the old handler still runs it to its end.
    h.handler = std::move(handler);
}

} // namespace ipc
} // namespace win

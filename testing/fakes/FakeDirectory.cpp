// fakedirectory: stands in for the directory program, which the chat client starts with its
// window title, the resource library's file name, and the mode, x, y, width and height, and
// then drives with WM_COPYDATA records to its window of class "ZXDirectory".
//
//   fakedirectory [ARGS...]
//
// It reports its process id and arguments, publishes its window ("ready") and reports every
// record it receives. It exits with 0 when its window is closed or the client says it ends
// (code 0x600).
//
// It also sends what the directory program sends to the chat window (class "ZXFrame"): a test
// asks for it with a record under code 0x7F00 whose bytes are "CODE" or "CODE TEXT" (CODE in C
// notation, 0x610 or 1552). The record goes out after the request has been answered, under
// CODE: with TEXT and its terminating zero, as the directory program writes its texts, or as an
// empty block for "CODE" alone. The chat window's answers arrive while the fake waits and are
// reported as every record is; then "sent CODE RESULT" (the chat window's result), or
// "unsent CODE ERROR" when there is no chat window or the send fails.
//
// Reports: see FakeProgramSupport.h.

#include "testing/fakes/FakeProgramSupport.h"

using namespace win;

#include <cstdlib>
#include <deque>
#include <string>

namespace {

constexpr const char* kWindowClass = "ZXDirectory";
constexpr const char* kChatWindowClass = "ZXFrame";
constexpr ULONG_PTR kClientEnds = 0x600;
constexpr ULONG_PTR kSendRequest = 0x7F00;
constexpr UINT kSendNext = WM_APP + 1;

struct Outgoing
{
    ULONG_PTR code = 0;
    bool emptyBlock = true;
    std::string text;
};

std::deque<Outgoing>& outgoing()
{
    static std::deque<Outgoing> queue;
    return queue;
}

// "CODE" or "CODE TEXT"; false when CODE is no number.
bool ReadSendRequest(const COPYDATASTRUCT& cds, Outgoing& out)
{
    const std::string request(static_cast<const char*>(cds.lpData), cds.lpData ? cds.cbData : 0);
    const size_t blank = request.find(' ');
    const std::string code = request.substr(0, blank);
    char* end = nullptr;
    const unsigned long value = code.empty() ? 0 : std::strtoul(code.c_str(), &end, 0);
    if (code.empty() || *end != '\0')
        return false;
    out.code = value;
    out.emptyBlock = blank == std::string::npos;
    if (!out.emptyBlock)
        out.text = request.substr(blank + 1);
    return true;
}

// Sends the oldest request to the chat window, synchronously, as the directory program does.
void SendNext(HWND self)
{
    if (outgoing().empty())
        return;
    Outgoing next = std::move(outgoing().front());
    outgoing().pop_front();
    const std::string code = std::to_string(next.code);
    HWND chat = FindProgramWindow(kChatWindowClass, nullptr);
    if (!chat) {
        fakes::Report("unsent " + code + " no " + kChatWindowClass + " window");
        return;
    }
    COPYDATASTRUCT cds{};
    cds.dwData = next.code;
    if (!next.emptyBlock) {
        cds.cbData = static_cast<DWORD>(next.text.size() + 1);
        cds.lpData = next.text.data();
    }
    SetLastError(0);
    const LRESULT result =
        SendProgramMessage(chat, WM_COPYDATA, reinterpret_cast<WPARAM>(self), reinterpret_cast<LPARAM>(&cds));
    if (result == 0 && GetLastError() != 0)
        fakes::Report("unsent " + code + " error " + std::to_string(GetLastError()));
    else
        fakes::Report("sent " + code + " " + std::to_string(result));
}

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        fakes::ReportCopyData(*cds);
        if (cds->dwData == kClientEnds)
            PostQuitMessage(0);
        if (cds->dwData == kSendRequest) {
            // Sent once the request's sender has its answer: it may be the chat window's own
            // thread, which could not answer the send while it waits here.
            Outgoing request;
            if (!ReadSendRequest(*cds, request))
                return 0;
            outgoing().push_back(std::move(request));
            PostMessage(hwnd, kSendNext, 0, 0);
        }
        return 1;
    }
    case kSendNext:
        SendNext(hwnd);
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    fakes::ReportStart(argc, argv);
    if (!fakes::MakePublishedWindow(kWindowClass, WindowProc))
        return 1;
    fakes::Report("ready");
    return fakes::RunLoop();
}

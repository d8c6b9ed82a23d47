// Everything Chromium sends arrives on the pipe: the framing reader and the dispatch to a
// control's event handler must take any bytes, with memory bounded by the reader's cap.

#include "platform/browser/ChromiumWebBrowser.h"
#include "platform/browser/DevToolsConnection.h"
#include "platform/controls/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace win::browser;
    // A page's dialog must not wait for a person here.
    static const bool answered = (win::SetMessageBoxScript([](const win::MessageBoxShown&) { return win::IDOK; }), true);
    (void)answered;
    auto* control = new ChromiumWebBrowser;
    control->AddRef();
    DevToolsConnection connection(-1, nullptr); // no pipe: only what is fed in below
    for (const char* session : {"", "S"})
        connection.SetSessionHandler(session, [control](const DevToolsMessage& e) { control->OnEvent(e); });
    DevToolsFrameReader reader(1u << 20);
    reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size),
                [&](std::string_view message) { connection.Dispatch(message); });
    control->Release();
    return 0;
}

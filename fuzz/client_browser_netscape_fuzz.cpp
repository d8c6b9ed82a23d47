// The external browser bridge on arbitrary texts: its list fields, and the requests and pokes
// the browser sends to the client's service, on any topic and item, against two attached views
// whose windows the browser knows. The answers keep their fixed shapes; nothing reads outside
// the texts.
//
// Input: one byte that picks the transaction (even: request, odd: poke) and the topic (one of
// the browser's, or for a value of 10 or more, the text up to the first newline), then the item.

#include "FuzzHome.h"
#include "MessagePump.h"
#include "client/browser/external/CNetscapeDdeClient.h"
#include "client/browser/external/INetscapeView.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class QuietView : public INetscapeView
{
public:
    explicit QuietView(std::string word) : m_word(std::move(word)) {}
    // Null: the bridge's messages go to the thread's queue, emptied after each input.
    win::HWND NetscapeViewWindow() override { return nullptr; }
    std::string NetscapeProtocolWord() override { return m_word; }
    void NetscapeStatusText(const std::string&) override {}

private:
    std::string m_word;
};

constexpr const char* kTopics[] = {"WWW_OpenURL", "WWW_BeginProgress", "WWW_MakingProgress", "WWW_URLEcho",
                                   "WWW_EndProgress"};

CNetscapeDdeClient& Bridge()
{
    static CNetscapeDdeClient* bridge = [] {
        // The client's service lives in a rendezvous folder of the run's own; no browser is there.
        ::setenv("XDG_RUNTIME_DIR", fuzzhome::Make("zx-netscape-fuzz").c_str(), 1);
        static QuietView zx("zx"), plain("");
        auto* made = new CNetscapeDdeClient;
        made->Record(made->AttachView(&zx))->windowId = 1;
        made->Record(made->AttachView(&plain))->windowId = 2;
        return made;
    }();
    return *bridge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CNetscapeDdeClient& bridge = Bridge();
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string topic;
    const unsigned pick = data[0] >> 1;
    if (pick < std::size(kTopics)) {
        topic = kTopics[pick];
    } else {
        size_t newline = rest.find('\n');
        topic = rest.substr(0, newline);
        rest.erase(0, newline == std::string::npos ? rest.size() : newline + 1);
    }
    // The DDE layer hands both over as texts that end at their first zero.
    topic.resize(std::strlen(topic.c_str()));
    const std::string item = rest.c_str();

    for (int n = 0; n < 4; ++n) {
        if (CNetscapeDdeClient::ListField(item, n).size() > item.size())
            __builtin_trap();
        (void)CNetscapeDdeClient::ListNumber(item, n);
    }
    if (data[0] & 1) {
        bridge.onPoke(topic.c_str(), item.c_str(), data, uint32_t(size));
    } else {
        uint8_t* answer = nullptr;
        uint32_t length = 0;
        bridge.onRequest(topic.c_str(), item.c_str(), &answer, &length);
        const bool shaped = topic == "WWW_OpenURL"          ? length == 255 && answer[254] == 0
                            : topic == "WWW_BeginProgress"  ? length == 4 && std::memcmp(answer, "\0\0\0", 4) != 0
                            : topic == "WWW_MakingProgress" ? length == 2 && answer[0] == 0 && answer[1] == 0
                                                            : !answer && length == 0;
        delete[] answer;
        if (!shaped)
            __builtin_trap();
    }
    PumpMessages();
    return 0;
}

// Feeds arbitrary topic names, item names and data through the automation service's table
// server and its endpoint, as transactions from another program would bring them: requests,
// pokes, advise starts and advise requests.
//
// Input: one byte choosing the transaction, a length byte and the topic name, a length byte and
// the item name, then the data.

#include "client/browser/automation/ZxAutomationHandle.h"
#include "client/browser/automation/ZxAutomationServer.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "platform/base/ByteReader.h"
#include "platform/user/core/WinUser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps every other poke for later, as the automation owner does while the member is not
// ready, and answers every request it is asked.
class FuzzOwner : public ZxAutomationHandle
{
public:
    int onMessage(ZxDdeMessage* message) override
    {
        if ((++m_pokes & 1) == 0)
            return 0;
        m_queue.emplace_back(message);
        return 1;
    }
    int onRequest(ZxDdeMessage*, int32_t) override { return 1; }
    void drain() { m_queue.clear(); }

private:
    unsigned m_pokes = 0;
    std::vector<std::unique_ptr<ZxDdeMessage>> m_queue;
};

std::string name(win::ByteReader& in)
{
    const auto bytes = in.bytes(in.u8());
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzOwner owner;
    static ZxAutomationServer endpoint(&owner, reinterpret_cast<win::HINSTANCE>(uintptr_t(1)));
    static TmblDdeServer* server = [] {
        auto* s = new TmblDdeServer(&endpoint);
        s->buildTopics();
        return s;
    }();

    win::ByteReader in(std::span<const uint8_t>(data, size));
    const uint8_t choice = in.u8();
    const std::string topic = name(in);
    const std::string item = name(in);
    if (!in.ok())
        return 0;
    const auto rest = in.bytes(in.remaining());
    const auto* bytes = rest.data();
    const auto length = static_cast<uint32_t>(rest.size());

    uint8_t* answer = nullptr;
    uint32_t answerLength = 0;
    const uint8_t* stored = nullptr;
    uint32_t storedLength = 0;
    switch (choice % 5) {
    case 0:
        if (server->request(win::CF_TEXT, topic.c_str(), item.c_str(), &answer, &answerLength))
            delete[] answer;
        break;
    case 1:
        server->poke(win::CF_TEXT, topic.c_str(), item.c_str(), bytes, length);
        break;
    case 2:
        server->adviseStart(choice, topic.c_str(), item.c_str());
        break;
    case 3:
        server->adviseRequest(win::CF_TEXT, topic.c_str(), item.c_str(), &stored, &storedLength);
        break;
    default: {
        // Mostly codes of the table, some beyond it.
        const int32_t code = ((choice >> 3) % 11) * 256 + (item.empty() ? 0 : uint8_t(item[0]) % 10);
        server->postAdvise(code, bytes, length);
        break;
    }
    }
    owner.drain();
    return 0;
}

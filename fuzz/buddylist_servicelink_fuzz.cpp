// The service link's callbacks with event values of any content: the first byte picks the event
// (a member message with its data block, a member-search entry, a broadcast record, service
// data, a server notice), the rest is split into its texts, blocks and numbers.
#include "buddylist/service/CServiceLink.h"
#include "buddylist/service/ZxApiCallbackSession.h"
#include "fuzz/PieceInput.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/user/core/WinUser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Borrows the bytes of s: the string must stay alive and unchanged while the pointer is in use.
// The length goes separately, so NULs inside a block survive.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Stands in for all three receivers of the link. Most calls are ignored; the two that carry an
// invitation key check its length, and the answer also reads its stream.
class Receivers : public IServiceLinkMessages, public IServiceLinkSignOff, public IServiceLinkBroadcasts
{
public:
    void OnMessage(uint32_t, const std::string&, uint32_t, uint32_t, uint16_t, const std::string&,
                   const uint8_t*, uint32_t) override
    {
    }
    void OnNotDelivered(uint32_t, uint32_t) override {}
    void OnOldVersionReply(uint32_t, const std::string&) override {}
    void OnInvitation(uint32_t, uint32_t, const std::string&, const std::string& key,
                      const std::string&) override
    {
        if (key.size() > 32767)
            __builtin_trap();
    }
    void OnInvitationAnswer(uint32_t, const std::string&, const std::string& key, const std::string&,
                            TmblNdrStream& stream) override
    {
        uint32_t v = 0;
        // Reads numbers until the stream refuses one, so a block of any length is walked to its
        // end; the values don't matter.
        while (stream.readU32(v)) {
        }
        if (key.size() > 32767)
            __builtin_trap();
    }
    void ShowMemberInfo(const zxapi::LocateEntry&) override {}
    std::string GetCommunity() override { return {}; }
    void DispatchServiceError(const std::string&, uint16_t) override {}
    void OnBroadcast(const zxapi::BroadcastItems&) override {}
};

// The link is made on the first call and kept for all later inputs, so its state carries over from
// one to the next. The receivers are static too, because the link keeps pointers to them.
CServiceLink& Link()
{
    static Receivers receivers;
    static CServiceLink* link = [] {
        auto* made = new CServiceLink;
        made->Init(0);
        made->SetMessageReceiver(&receivers);
        made->SetSignOffReceiver(&receivers);
        made->SetBroadcastReceiver(&receivers);
        made->SetBoxShower([](const std::string& text) {
            if (text.size() > 2 * 32767)
                __builtin_trap();
        });
        return made;
    }();
    return *link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Called for every event, even those that don't use link below, so that the receivers are set
    // before the first event arrives.
    CServiceLink& link = Link();
    ZxApiSession& events = ZxApiCallbackSession::Instance();
    PieceInput in(data, size);
    // The remainder picks the event: 7 gives 7 % 5 = 2, a broadcast record.
    switch (in.byte() % 5) {
    case 0: {
        // Declarators are evaluated in order, so rest() comes last and takes what the texts left.
        // A text passed by c_str() ends at its first NUL; the block does not.
        std::string name = in.text(), text = in.text(), block = in.rest();
        events.Message(7, name.c_str(), 256, 9, 5, text.c_str(), Bytes(block), uint32_t(block.size()));
        break;
    }
    case 1: {
        // A search is sent first so that the entry below has one under way to answer.
        link.SendWithText(40, in.text(), 0, 1, 0);
        uint32_t count = in.byte(), index = in.byte();
        std::string name = in.text(), second = in.text(), third = in.text(), fourth = in.text();
        // Braces evaluate their items left to right, so these reads keep a fixed order that plain
        // call arguments would not guarantee.
        events.LocateResult({count, index, in.number(), in.number(), name.c_str(), second.c_str(),
                             third.c_str(), in.number(), fourth.c_str(), in.byte()});
        break;
    }
    case 2: {
        std::string t1 = in.text(), t2 = in.text(), t3 = in.text(), b1 = in.text(), b2 = in.text(),
                    b3 = in.rest();
        // The record holds only pointers and lengths into the six strings above, which therefore
        // live until the case ends.
        zxapi::BroadcastItems items{{t1.c_str(), t2.c_str(), t3.c_str()},
                                    Bytes(b1),
                                    uint32_t(b1.size()),
                                    {1, 2, 3, 4, 5},
                                    Bytes(b2),
                                    uint32_t(b2.size()),
                                    {6, 7, 8, 9},
                                    Bytes(b3),
                                    uint32_t(b3.size())};
        events.Broadcast(items);
        break;
    }
    case 3: {
        // The same number is passed whole and cut to its low 16 bits: 65863 arrives as 65863 and
        // as 327.
        uint32_t handle = in.number(), number = in.number();
        std::string text = in.text(), block = in.rest();
        events.ServiceData(handle, number, uint16_t(number), text.c_str(), Bytes(block),
                           uint32_t(block.size()), 0);
        break;
    }
    default: {
        std::string text = in.rest();
        events.Notice(text.c_str());
        break;
    }
    }
    // The boxes the events posted open now.
    win::MSG msg;
    // Emptying the queue here keeps one input's boxes from opening during the next, so a trap in
    // the box shower belongs to the input that caused it.
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&msg);
    return 0;
}

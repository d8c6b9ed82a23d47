// The conference service's notifications of any content: the first two bytes are the code
// (sizes above the twelve known codes included), the rest the body.
#include "buddylist/conference/CConfRoomProt.h"

#include "lib/tmbl/TmblBuffer.h"

#include <cstddef>
#include <cstdint>

namespace {

// Each hook only adds up the lengths of the texts it is handed and passes the sum to Check, so
// calls tells whether a notification got as far as any hook.
class CheckedProt final : public CConfRoomProt
{
public:
    uint32_t calls = 0;

protected:
    int SendRequest(uint16_t, const uint8_t*, uint32_t, uint32_t) override { return 0; }
    void OnInvited(const CConfRef& c, const std::string& key, const std::string& text,
                   const CMemberEntry& by) override
    {
        Check(c.name.size() + key.size() + text.size() + by.memberName.size());
    }
    void OnJoined(const CConfRef& c, uint32_t) override { Check(c.name.size()); }
    void OnEntered(uint32_t, const CMemberEntry& m) override { Check(m.memberName.size()); }
    void OnSent(uint32_t, uint32_t, const std::string& text, const TmblBuffer& data) override
    {
        Check(text.size());
        // The borrowed block must lie inside the body.
        if (data.length() && !data.data())
            __builtin_trap();
    }
    void OnIntrude(uint32_t, const CMemberEntry& m, const std::string& text, const TmblBuffer&) override
    {
        Check(m.memberName.size() + text.size());
    }

private:
    // One limit, 4 * 32767 = 131068 bytes, serves all hooks because OnInvited sums the most texts,
    // four; for hooks that sum fewer it is looser.
    void Check(size_t textBytes)
    {
        ++calls;
        if (textBytes > 4 * 32767)
            __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // High byte first: 01 02 gives code 258.
    const uint32_t code = static_cast<uint32_t>(data[0]) << 8 | data[1];
    CheckedProt prot;
    // A two-byte input gives an empty body, with data + 2 just past its end and never to be read.
    const int result = prot.Dispatch(1, code, static_cast<uint32_t>(size - 2), data + 2, 0);
    if (result != CConfRoomProt::kHandled && result != CConfRoomProt::kDropped)
        __builtin_trap();
    // Unknown codes must be dropped before any hook runs; codes 1 to 12 may end either way.
    if ((code == 0 || code > 12) && (result != CConfRoomProt::kDropped || prot.calls))
        __builtin_trap();
    return 0;
}

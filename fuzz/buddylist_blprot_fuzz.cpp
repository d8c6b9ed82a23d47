// The buddy-list service's messages of any content: the first byte is the message code.
#include "buddylist/core/CBLProt.h"

#include <cstddef>
#include <cstdint>

namespace {

class CheckedProt : public CBLProt, private IBLProtReceiver
{
public:
    CheckedProt() : CBLProt(this) {}

private:
    void OnPresence(bool, const std::string& name, uint32_t) override
    {
        if (name.size() > 32767)
            __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CheckedProt prot;
    const int result = prot.Parse(0x1234, data[0], data + 1, static_cast<uint32_t>(size - 1));
    if (result != 0 && result != CBLProt::kParseError)
        __builtin_trap();
    return 0;
}

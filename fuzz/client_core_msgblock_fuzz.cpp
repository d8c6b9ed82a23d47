// The readers of received data blocks: the text block and the profile block.
#include "client/core/place/CMsgBlock.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Lends the input bytes to one block and traps when either reader hands back a field outside its
// length bounds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMsgBlock block;
    block.borrow(uint32_t(size), data);
    const CMsgBlock copy(block);
    (void)copy.GetType();
    (void)copy.GetSubtype();

    std::string text;
    // The length matters only when the read succeeds: 1 and 254 bytes pass, 0 and 255 trap.
    if (ReadTextBlock(block, text) && (text.empty() || text.size() > 254))
        __builtin_trap();

    std::string gender, hobbies, occupation, quote;
    ParseProfileBlock(block, gender, hobbies, occupation, quote);
    // Checked whatever the input held; an empty field passes.
    if (gender.size() > 1023 || hobbies.size() > 1023 || occupation.size() > 1023 || quote.size() > 1023)
        __builtin_trap();
    return 0;
}

#pragma once
// The data block that chat lines, whispers and service requests carry beside their text: a type
// byte, a subtype byte, then the payload. Tests build the blocks that members the model plays
// send with these.

#include <cstdint>
#include <string>
#include <string_view>

namespace zxserver {

inline std::string dataBlock(uint8_t type, uint8_t subtype, std::string_view payload = {})
{
    std::string block{char(type), char(subtype)};
    return block.append(payload);
}

// A control block (type 4): its subtype says what the sender asks of the receiver.
inline std::string controlBlock(uint8_t subtype, std::string_view payload = {})
{
    constexpr uint8_t kControlBlock = 4;
    return dataBlock(kControlBlock, subtype, payload);
}

} // namespace zxserver

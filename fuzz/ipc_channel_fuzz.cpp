// Feeds arbitrary bytes to the channel's frame assembler and message decoder, as a peer could.

#include "platform/ipc/ChannelMessage.h"
#include "platform/ipc/FrameAssembler.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    win::ipc::ChannelMessage message;
    if (win::ipc::DecodeBody(bytes, message) == win::ipc::DecodeError::None) {
        // What decodes must encode again to the same body.
        std::vector<uint8_t> frame = win::ipc::EncodeFrame(message);
        if (frame.size() != size + win::ipc::kFrameHeader ||
            !std::equal(frame.begin() + win::ipc::kFrameHeader, frame.end(), bytes.begin()))
            __builtin_trap();
    }
    win::ipc::FrameAssembler assembler;
    size_t half = size / 2;
    assembler.append(bytes.first(half));
    assembler.append(bytes.subspan(half));
    std::vector<uint8_t> body;
    while (assembler.next(body) == win::ipc::FrameAssembler::Result::Body)
        win::ipc::DecodeBody(body, message);
    return 0;
}

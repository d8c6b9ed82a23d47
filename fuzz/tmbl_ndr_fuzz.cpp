// The NDR stream's readers over arbitrary bytes. Byte 0 picks the limits (bit 0: the long-string
// builds') and byte 1 onwards is a program: each byte names a read, and the stream reads the
// bytes that follow the program's end marker (0xFF). Every read must stay inside the bytes.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + 1, 0xFF, size - 1));
    const uint8_t* program = data + 1;
    size_t steps = end ? size_t(end - program) : size - 1;
    const uint8_t* bytes = end ? end + 1 : data + size;
    size_t length = size_t(data + size - bytes);

    TmblNdrStream s(static_cast<uint32_t>(length), bytes);
    if (data[0] & 1)
        s.setLimits(TmblNdrLimits::longStrings(1u << 20));
    uint32_t sink = 0;
    for (size_t i = 0; i < steps; ++i) {
        uint8_t v8 = 0;
        uint16_t v16 = 0;
        uint32_t v32 = 0;
        std::string text;
        TmblBuffer buffer;
        uint8_t out[64];
        bool ok = true;
        switch (program[i] % 9) {
        case 0:
            ok = s.readU8(v8);
            break;
        case 1:
            ok = s.readU16(v16, program[i] & 16);
            break;
        case 2:
            ok = s.readU32(v32, program[i] & 16);
            break;
        case 3:
            ok = s.readBool(v32);
            break;
        case 4:
            ok = s.readBytes(program[i] % 64, out);
            break;
        case 5:
            ok = s.readString(text);
            break;
        case 6:
        case 7:
            ok = s.readBlob(buffer, program[i] % 9 == 7);
            if (ok) {
                uint8_t first, second;
                uint32_t rest = 0;
                const uint8_t* p = buffer.splitHeader(first, second, rest);
                for (uint32_t k = 0; k < rest; ++k)
                    sink += p[k];
                TmblBuffer copy(buffer);
                sink += copy.length();
            }
            break;
        default: {
            // Re-encode what was read so far: a writer must accept what a reader produced.
            TmblNdrStream w;
            w.writeString(text);
            w.writeU32(v32);
            sink += w.size();
            break;
        }
        }
        for (char c : text)
            sink += uint8_t(c);
        if (!ok && (program[i] & 0x80))
            break;
    }
    return static_cast<int>(sink & 0);
}

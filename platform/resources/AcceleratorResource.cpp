/*
 * Turns accelerator tables into resource bytes and back: a 16-bit count, then three 16-bit words
 * per entry. The decoder mirrors the encoder's field order, so both must change together.
 * LoadAcceleratorTable passes the decoder to DecodeResource for a module's RT_ACCELERATOR
 * resource.
 */
#include "platform/resources/AcceleratorResource.h"

#include "platform/base/ByteReader.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ModuleRegistry.h"

namespace win {

namespace res {

std::vector<BYTE> EncodeAccelerators(const std::vector<ACCEL>& table)
{
    ByteWriter out;
    out.u16(WORD(table.size()));
    for (const ACCEL& a : table) {
        out.u16(a.fVirt);
        out.u16(a.key);
        out.u16(a.cmd);
    }
    return out.take();
}

std::optional<std::vector<ACCEL>> DecodeAccelerators(std::span<const BYTE> bytes)
{
    ByteReader in(bytes);
    size_t count = in.u16();
    // Two entries need exactly 12 bytes after the count; a shorter or longer block is refused.
    if (!in.ok() || in.remaining() != count * 6)
        return std::nullopt;
    std::vector<ACCEL> table(count);
    for (ACCEL& a : table) {
        WORD flags = in.u16();
        // fVirt is a byte stored as a word, so a larger value is refused, not cut.
        if (flags > 0xFF)
            return std::nullopt;
        a.fVirt = BYTE(flags);
        a.key = in.u16();
        a.cmd = in.u16();
    }
    return table;
}

} // namespace res

std::optional<std::vector<ACCEL>> LoadAcceleratorTable(HMODULE module, ResourceId name)
{
    return res::DecodeResource(module, name, RT_ACCELERATOR, res::DecodeAccelerators);
}

} // namespace win

/*
 * Writes and reads version data as a flat record: file version, product version, a 16-bit pair
 * count, then the key and value strings. EncodeVersion and DecodeVersion must keep the same field
 * order, since nothing in the record labels the fields. LoadVersionInfo decodes the module's
 * RT_VERSION resource with id 1.
 */
#include "platform/resources/VersionResource.h"

#include "platform/base/StrCase.h"
#include "platform/resources/ResourceReader.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ModuleRegistry.h"

namespace win {

// The first matching key wins. The pointer leads into strings, so changing that list can
// invalidate it.
const std::string* VersionInfo::value(std::string_view key) const
{
    for (const auto& [k, v] : strings)
        if (EqualsNoCase(k, key))
            return &v;
    return nullptr;
}

namespace res {

std::vector<BYTE> EncodeVersion(const VersionInfo& info)
{
    ByteWriter out;
    for (WORD w : info.fileVersion)
        out.u16(w);
    for (WORD w : info.productVersion)
        out.u16(w);
    out.u16(WORD(info.strings.size()));
    for (const auto& [k, v] : info.strings) {
        out.str(k);
        out.str(v);
    }
    return out.take();
}

std::optional<VersionInfo> DecodeVersion(std::span<const BYTE> bytes)
{
    ResourceReader in(bytes);
    VersionInfo info;
    for (WORD& w : info.fileVersion)
        w = in.u16();
    for (WORD& w : info.productVersion)
        w = in.u16();
    size_t count = in.u16();
    // Checked before the resize, so a corrupt count cannot force a large allocation. At four bytes
    // per pair, 10 remaining bytes allow 2 pairs and a count of 3 is refused.
    if (!in.ok() || count > in.remaining() / 4)
        return std::nullopt;
    info.strings.resize(count);
    for (auto& [k, v] : info.strings) {
        k = in.str();
        v = in.str();
    }
    if (!in.atEnd())
        return std::nullopt;
    return info;
}

} // namespace res

std::optional<VersionInfo> LoadVersionInfo(HMODULE module)
{
    return res::DecodeResource(module, 1, RT_VERSION, res::DecodeVersion);
}

} // namespace win

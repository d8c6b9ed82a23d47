/*
 * Packs sixteen strings into one block and finds a single string again by its id. LoadStringView
 * splits the id into block number and slot, so id 35 is slot 3 of block 3, and LoadString copies
 * that result into a caller's buffer. A block is accepted only if the reader is at its end after
 * sixteen strings.
 */
#include "platform/resources/StringResource.h"

#include "platform/base/Utf8.h"

#include "platform/resources/ResourceReader.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ModuleRegistry.h"

#include <algorithm>

namespace win {

namespace res {

std::vector<BYTE> EncodeStringBlock(const StringBlock& block)
{
    ByteWriter out;
    for (const std::string& s : block)
        out.str(s);
    return out.take();
}

std::optional<std::string_view> StringInBlock(std::span<const BYTE> block, unsigned index)
{
    if (index >= 16)
        return std::nullopt;
    ResourceReader in(block);
    std::string_view found;
    // The strings are read in sequence, so a slot is reached by reading those before it. The loop
    // goes on past the match so that the end test below covers the whole block.
    for (unsigned i = 0; i < 16; ++i) {
        std::string_view s = in.strView();
        if (i == index)
            found = s;
    }
    if (!in.atEnd())
        return std::nullopt;
    return found;
}

std::optional<StringBlock> DecodeStringBlock(std::span<const BYTE> block)
{
    ResourceReader in(block);
    StringBlock out;
    for (std::string& s : out)
        s = in.str();
    if (!in.atEnd())
        return std::nullopt;
    return out;
}

} // namespace res

std::optional<std::string_view> LoadStringView(HMODULE module, UINT id)
{
    if (id > 0xFFFF) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    auto block = res::FindBytes(module, unsigned(res::StringBlockOf(id)), RT_STRING);
    if (!block)
        return std::nullopt;
    auto s = res::StringInBlock(*block, id % 16);
    if (!s) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    // A blank slot is encoded as an empty string, so an empty result counts as not found.
    if (s->empty()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    return s;
}

int LoadString(HMODULE module, UINT id, char* buffer, int bufferMax)
{
    if (buffer == nullptr || bufferMax < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Cleared before the lookup, so a failed load leaves an empty string.
    buffer[0] = '\0';
    auto s = LoadStringView(module, id);
    if (!s)
        return 0;
    return CopyTextCut(*s, buffer, bufferMax);
}

} // namespace win

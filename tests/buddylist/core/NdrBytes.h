/*
 * Builds expected bytes from literals and takes the actual bytes out of a written stream, so that
 * a test can compare the two as plain vectors. The stream makers apply kesto's limits before
 * handing a stream out, so both directions run under the same ones.
 */
#pragma once
// Bytes of a written stream and a reading stream over literal bytes, with kesto's limits.

#include "buddylist/core/KestoNdrLimits.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestotest {

using Bytes = std::vector<uint8_t>;

inline Bytes Written(const TmblNdrStream& stream)
{
    return Bytes(stream.data(), stream.data() + stream.size());
}

// Literal bytes: numbers as bytes, strings as their characters.
inline void Append(Bytes&) {}
// Both templates are declared before either body because each must see the other: the first
// argument is a std type, so argument lookup would not search this namespace for a later overload.
template <typename... Rest> void Append(Bytes& out, int byte, Rest... rest);
template <typename... Rest> void Append(Bytes& out, const char* text, Rest... rest);
template <typename... Rest> void Append(Bytes& out, int byte, Rest... rest)
{
    // Only the low eight bits are kept, so -1 becomes 255.
    out.push_back(static_cast<uint8_t>(byte));
    Append(out, rest...);
}
template <typename... Rest> void Append(Bytes& out, const char* text, Rest... rest)
{
    // The terminating zero is not added. Literal(1, "ab", 0) gives the four bytes 1, 97, 98, 0.
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<uint8_t>(*p));
    Append(out, rest...);
}
template <typename... Parts> Bytes Literal(Parts... parts)
{
    Bytes out;
    Append(out, parts...);
    return out;
}

inline TmblNdrStream WriteStream()
{
    TmblNdrStream stream;
    stream.setLimits(kesto::kNdrLimits);
    return stream;
}

// The stream is set up over the caller's buffer and length.
inline TmblNdrStream ReadStream(const Bytes& bytes)
{
    TmblNdrStream stream(static_cast<uint32_t>(bytes.size()), bytes.data());
    stream.setLimits(kesto::kNdrLimits);
    return stream;
}

} // namespace kestotest

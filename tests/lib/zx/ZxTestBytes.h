#pragma once
// The bytes of what the library writes, and a reader over given bytes, for the message tests.

#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>
#include <string>

// The bytes a written stream or message holds (anything with data() and size()).
template <typename Written> std::string bytesOf(const Written& w)
{
    return std::string(reinterpret_cast<const char*>(w.data()), w.size());
}

inline TmblNdrStream reader(const std::string& bytes)
{
    return TmblNdrStream(static_cast<uint32_t>(bytes.size()), bytes.data());
}

#include "lib/tmbl/TmblU32Array.h"

#include "lib/tmbl/TmblNdrStream.h"

#include <algorithm>

bool TmblU32Array::append(uint32_t value, bool unique)
{
    if (unique && std::find(m_values.begin(), m_values.end(), value) != m_values.end())
        return false;
    m_values.push_back(value);
    return true;
}

void TmblU32Array::write(TmblNdrStream& stream) const
{
    stream.writeU32(count(), /*network=*/true);
    for (uint32_t value : m_values)
        stream.writeU32(value, /*network=*/true);
}

bool TmblU32Array::read(TmblNdrStream& stream)
{
    uint32_t n = 0;
    // The count is checked against the bytes there before anything is reserved for it.
    if (!stream.readU32(n, /*network=*/true) || n > stream.remaining() / 4)
        return false;
    std::vector<uint32_t> values(n);
    for (uint32_t& value : values)
        if (!stream.readU32(value, /*network=*/true))
            return false;
    m_values = std::move(values);
    return true;
}

#pragma once
// A growable list of 32-bit values that travels as an id list: a 32-bit count, then each value,
// all in network order.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <vector>

class TmblNdrStream;

class TmblU32Array : public TmblObject
{
public:
    explicit TmblU32Array(uint32_t capacity = 0) { m_values.reserve(capacity); }

    // unique: only when the value is not in the array yet. True when appended.
    bool append(uint32_t value, bool unique = false);
    uint32_t count() const { return static_cast<uint32_t>(m_values.size()); }
    uint32_t at(uint32_t index) const { return m_values.at(index); }
    void removeAll() { m_values.clear(); }

    void write(TmblNdrStream& stream) const;
    // A read that runs past the bytes leaves the array as it was.
    [[nodiscard]] bool read(TmblNdrStream& stream);

private:
    std::vector<uint32_t> m_values;
};

#pragma once
// One read, or read and write, of a window's or class's long (GetWindowLongPtr, SetClassLong
// and their kin): a named field of the record, a read-only value, or a place among the extra
// bytes, all seen as a LONG_PTR.

#include "platform/user/core/WinUser.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace win::detail {

struct LongAccess
{
    const LONG_PTR* newValue; // null: only read
    LONG_PTR& oldValue;

    // The field's value goes to oldValue; a new value is stored in it, cast to its type.
    template <typename T> bool field(T& f) const
    {
        if constexpr (std::is_pointer_v<T>) {
            oldValue = reinterpret_cast<LONG_PTR>(f);
            if (newValue)
                f = reinterpret_cast<T>(*newValue);
        } else {
            oldValue = static_cast<LONG_PTR>(f);
            if (newValue)
                f = static_cast<T>(*newValue);
        }
        return true;
    }

    // A value that can be read but never set: a write fails.
    bool readOnly(LONG_PTR value) const
    {
        oldValue = value;
        return newValue == nullptr;
    }

    // A LONG (width 4) or a LONG_PTR at index among extra bytes; false when it does not lie
    // wholly inside them.
    bool extraBytes(std::vector<BYTE>& bytes, int index, size_t width) const
    {
        if (index < 0 || size_t(index) + width > bytes.size())
            return false;
        BYTE* at = bytes.data() + index;
        if (width == sizeof(LONG)) {
            LONG v;
            std::memcpy(&v, at, sizeof v);
            oldValue = v;
            if (newValue) {
                v = static_cast<LONG>(*newValue);
                std::memcpy(at, &v, sizeof v);
            }
        } else {
            std::memcpy(&oldValue, at, sizeof oldValue);
            if (newValue)
                std::memcpy(at, newValue, sizeof *newValue);
        }
        return true;
    }
};

} // namespace win::detail

#pragma once
// The fields of resource data on the bounded reader: texts of a 16-bit length and their bytes,
// and references that are either a number or a text.

#include "platform/base/ByteReader.h"

#include <string>
#include <string_view>

namespace win::res {

// The length word that says a reference holds a number instead of a text.
constexpr WORD kNumberRef = 0xFFFF;

class ResourceReader : public ByteReader
{
public:
    using ByteReader::ByteReader;

    // A 16-bit length and that many bytes.
    [[nodiscard]] std::string str() { return std::string(strView()); }
    [[nodiscard]] std::string_view strView()
    {
        const size_t n = u16();
        const auto b = bytes(n);
        return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    }

    // kNumberRef and a number, or a text.
    void ref(std::string& text, WORD& number)
    {
        const size_t n = u16();
        if (n == kNumberRef) {
            number = u16();
            text.clear();
            return;
        }
        number = 0;
        const auto b = bytes(n);
        text.assign(reinterpret_cast<const char*>(b.data()), b.size());
    }
};

} // namespace win::res

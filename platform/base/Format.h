#pragma once
// The wsprintf family: a type-checked formatter that is always given its output size and never
// writes past it. Received text is only ever an argument, never a format.
//
// Conversions: %d %i %u %x %X %s %c %hu %hd %ld %li %lu %lx %lX %%, with the flags '-' (left
// align) and '0' (pad with zeros), a width, and a precision (for strings the most bytes taken,
// for numbers the fewest digits). The platform's long is 32 bits, so %l conversions take 32-bit
// values; every integer argument is cut to 32 bits (16 for %h). An argument of the wrong kind
// for its conversion, or a missing one, writes nothing for that conversion. '0' pads numbers
// only (strings and characters are padded with blanks); %c of 0 writes nothing. Any other letter
// after '%' (and '%' itself) is written as it is.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace win {

class FormatArg
{
public:
    enum class Kind
    {
        Int,
        Text
    };

    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    FormatArg(T v) : m_kind(Kind::Int), m_int(static_cast<int64_t>(v))
    {
    }
    FormatArg(const char* s) : m_kind(Kind::Text), m_text(s ? std::string_view(s) : std::string_view("(null)")) {}
    FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
    FormatArg(std::nullptr_t) : FormatArg(static_cast<const char*>(nullptr)) {}
    FormatArg(std::string_view s) : m_kind(Kind::Text), m_text(s) {}
    FormatArg(const std::string& s) : m_kind(Kind::Text), m_text(s) {}

    Kind kind() const { return m_kind; }
    int64_t integer() const { return m_int; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_int = 0;
    std::string_view m_text;
};

// Formats into out (outSize bytes, including the terminating NUL). Returns the number of bytes
// written, not counting the NUL; the text is cut at outSize - 1 bytes, never inside a UTF-8
// character. outSize 0 writes nothing and returns 0.
int wvsprintf(char* out, size_t outSize, const char* format, std::span<const FormatArg> args);

template <typename... Args>
int wsprintf(char* out, size_t outSize, const char* format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return wvsprintf(out, outSize, format, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <size_t N, typename... Args>
int wsprintf(char (&out)[N], const char* format, const Args&... args)
{
    return wsprintf(out, N, format, args...);
}

// The same into a std::string of at most maxBytes bytes (the suite's 1024-character cap by
// default), again never cut inside a UTF-8 character.
std::string FormatText(size_t maxBytes, const char* format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(const char* format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatText(1024, format, std::span<const FormatArg>(list, sizeof...(Args)));
}

} // namespace win

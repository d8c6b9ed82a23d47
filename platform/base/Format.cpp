#include "platform/base/Format.h"

#include "platform/base/Utf8.h"

#include <cstring>

namespace win {

namespace {

// Widths and precisions beyond this are taken as this; no buffer of the suite comes near it, and
// it keeps a hostile "%999999999d" from growing a std::string without bound.
constexpr size_t kMaxField = size_t(1) << 20;

// Collects at most limit bytes and remembers whether more were offered; the first byte beyond
// the limit is kept until take() so the cut can tell whether it splits a character.
class Sink
{
public:
    explicit Sink(size_t limit) : m_limit(limit) {}

    void put(char c)
    {
        if (m_full)
            return;
        m_text.push_back(c);
        m_full = m_text.size() > m_limit;
    }

    void put(std::string_view s)
    {
        if (m_full)
            return;
        const size_t room = m_limit - m_text.size();
        if (s.size() > room) {
            m_text.append(s.substr(0, room + 1));
            m_full = true;
        } else {
            m_text.append(s);
        }
    }

    void pad(char c, size_t count)
    {
        for (size_t i = 0; i < count && !m_full; ++i)
            put(c);
    }

    bool full() const { return m_full; }

    std::string take()
    {
        if (m_full)
            m_text.resize(CutUtf8(m_text, m_limit));
        return std::move(m_text);
    }

private:
    size_t m_limit;
    bool m_full = false;
    std::string m_text;
};

struct Spec
{
    bool left = false;
    bool zero = false;
    size_t width = 0;
    long precision = -1; // -1: none given
    char size = 0;       // 'h', 'l' or 0
};

size_t ReadCount(const char*& p)
{
    size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + size_t(*p - '0');
        if (n > kMaxField)
            n = kMaxField;
        ++p;
    }
    return n;
}

void PutPadded(Sink& sink, const Spec& spec, std::string_view body)
{
    const size_t fill = spec.width > body.size() ? spec.width - body.size() : 0;
    if (!spec.left)
        sink.pad(' ', fill);
    sink.put(body);
    if (spec.left)
        sink.pad(' ', fill);
}

void PutNumber(Sink& sink, const Spec& spec, bool negative, uint64_t magnitude, unsigned base, bool upper)
{
    const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];
    size_t n = 0;
    while (magnitude != 0) {
        digits[n++] = digitSet[magnitude % base];
        magnitude /= base;
    }
    // Precision is the fewest digits; with none given a zero still shows as "0".
    const size_t minDigits = spec.precision < 0 ? 1 : size_t(spec.precision);
    const size_t zeros = minDigits > n ? minDigits - n : 0;
    const size_t length = (negative ? 1 : 0) + zeros + n;
    const size_t fill = spec.width > length ? spec.width - length : 0;
    // As in C, '0' pads only when there is neither '-' nor a precision.
    const bool zeroFill = spec.zero && !spec.left && spec.precision < 0;

    if (!spec.left && !zeroFill)
        sink.pad(' ', fill);
    if (negative)
        sink.put('-');
    sink.pad('0', zeros + (zeroFill ? fill : 0));
    while (n > 0 && !sink.full())
        sink.put(digits[--n]);
    if (spec.left)
        sink.pad(' ', fill);
}

void PutConversion(Sink& sink, const Spec& spec, char conv, const FormatArg* arg)
{
    switch (conv) {
    case 'd':
    case 'i': {
        if (!arg || arg->kind() != FormatArg::Kind::Int)
            return;
        const int64_t v =
            spec.size == 'h' ? int64_t(int16_t(arg->integer())) : int64_t(int32_t(arg->integer()));
        const uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        PutNumber(sink, spec, v < 0, magnitude, 10, false);
        return;
    }
    case 'u':
    case 'x':
    case 'X': {
        if (!arg || arg->kind() != FormatArg::Kind::Int)
            return;
        const uint64_t v =
            spec.size == 'h' ? uint64_t(uint16_t(arg->integer())) : uint64_t(uint32_t(arg->integer()));
        PutNumber(sink, spec, false, v, conv == 'u' ? 10 : 16, conv == 'X');
        return;
    }
    case 'c': {
        if (!arg || arg->kind() != FormatArg::Kind::Int)
            return;
        const char c = static_cast<char>(arg->integer() & 0xFF);
        // A NUL would end the text early for every C reader while the count says otherwise.
        PutPadded(sink, spec, c ? std::string_view(&c, 1) : std::string_view());
        return;
    }
    case 's': {
        if (!arg || arg->kind() != FormatArg::Kind::Text)
            return;
        std::string_view text = arg->text();
        if (spec.precision >= 0 && size_t(spec.precision) < text.size())
            text = text.substr(0, CutUtf8(text, size_t(spec.precision)));
        PutPadded(sink, spec, text);
        return;
    }
    default:
        return;
    }
}

std::string Run(size_t limit, const char* format, std::span<const FormatArg> args)
{
    Sink sink(limit);
    if (!format)
        return sink.take();
    size_t next = 0;
    const char* p = format;
    while (*p && !sink.full()) {
        if (*p != '%') {
            sink.put(*p++);
            continue;
        }
        ++p;
        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '0')
                spec.zero = true;
            else
                break;
        }
        spec.width = ReadCount(p);
        if (*p == '.') {
            ++p;
            spec.precision = long(ReadCount(p));
        }
        if (*p == 'h' || *p == 'l')
            spec.size = *p++;
        const char conv = *p;
        if (!conv)
            break;
        ++p;
        if (std::strchr("diuxXcs", conv)) {
            const FormatArg* arg = next < args.size() ? &args[next] : nullptr;
            ++next;
            PutConversion(sink, spec, conv, arg);
        } else {
            // "%%" and unknown conversions: the letter itself, as the platform writes it.
            sink.put(conv);
        }
    }
    return sink.take();
}

} // namespace

int wvsprintf(char* out, size_t outSize, const char* format, std::span<const FormatArg> args)
{
    if (!out || outSize == 0)
        return 0;
    const std::string text = Run(outSize - 1, format, args);
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return static_cast<int>(text.size());
}

std::string FormatText(size_t maxBytes, const char* format, std::span<const FormatArg> args)
{
    return Run(maxBytes, format, args);
}

} // namespace win

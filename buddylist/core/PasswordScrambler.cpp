#include "buddylist/core/PasswordScrambler.h"

#include <cstdint>

namespace {

// The register's start value and modulus: 16-bit, the modulus above every state, so that a
// square of a state never leaves 32 bits.
constexpr uint32_t kScrambleStart = 0x2F1B;
constexpr uint32_t kScrambleModulus = 65521;

class ScrambleRegister
{
public:
    uint8_t NextKey()
    {
        Step();
        return static_cast<uint8_t>(m_state & 0xFF);
    }
    // The register runs on once per value of the clear byte.
    void Skip(uint8_t clear)
    {
        for (unsigned i = 0; i < clear; ++i)
            Step();
    }

private:
    void Step() { m_state = (m_state * m_state) % kScrambleModulus; }
    uint32_t m_state = kScrambleStart;
};

} // namespace

std::string ScramblePassword(std::string_view text)
{
    ScrambleRegister reg;
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        const auto clear = static_cast<uint8_t>(ch);
        const uint8_t scrambled = clear ^ reg.NextKey();
        reg.Skip(clear);
        out += static_cast<char>('a' + (scrambled >> 4));
        out += static_cast<char>('a' + (scrambled & 15));
    }
    return out;
}

std::string UnscramblePassword(std::string_view text)
{
    ScrambleRegister reg;
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto scrambled = static_cast<uint8_t>((text[i] - 'a') * 16 + (text[i + 1] - 'a'));
        const uint8_t clear = scrambled ^ reg.NextKey();
        reg.Skip(clear);
        out += static_cast<char>(clear);
    }
    return out;
}

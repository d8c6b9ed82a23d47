/*
 * Packs small game records into words and reads them back. Each reader takes a fixed number of
 * words through Words, then checks their ranges. A caller so gets a whole record within range or
 * nothing.
 */
#include "games/backgammon/model/LorvexMessages.h"

#include "games/backgammon/model/LorvexStacks.h"
#include "platform/base/ByteReader.h"

#include <array>

namespace {

// The first n words of the payload, or nothing when it is shorter.
template <size_t N>
std::optional<std::array<int32_t, N>> Words(std::span<const uint8_t> payload)
{
    win::ByteReader reader(payload);
    std::array<int32_t, N> words{};
    for (auto& word : words)
        word = int32_t(reader.u32());
    // Asked once after the loop: zeros or partial words from a short payload never leave this
    // function.
    if (!reader.ok())
        return std::nullopt;
    return words;
}

} // namespace

std::vector<uint8_t> WriteLorvexWords(std::initializer_list<int32_t> words)
{
    return LorvexWordBytes(std::vector<int32_t>(words));
}

std::optional<LorvexSelection> ReadLorvexSelection(std::span<const uint8_t> payload)
{
    const auto w = Words<2>(payload);
    // The test of w must stay first, since the later terms dereference it.
    if (!w || !IsLorvexSide((*w)[0]) || !IsLorvexLocation((*w)[1]))
        return std::nullopt;
    return LorvexSelection{(*w)[0], (*w)[1]};
}

std::optional<LorvexRollRecord> ReadLorvexRoll(std::span<const uint8_t> payload)
{
    const auto w = Words<4>(payload);
    // A die may be 0 here, the value of cleared dice, as well as 1 to 6.
    if (!w || !IsLorvexSide((*w)[0]) || !IsLorvexDie((*w)[1]) || !IsLorvexDie((*w)[2]) ||
        !IsLorvexDoubletState((*w)[3]))
        return std::nullopt;
    return LorvexRollRecord{(*w)[0], (*w)[1], (*w)[2], (*w)[3]};
}

std::optional<int32_t> ReadLorvexTurn(std::span<const uint8_t> payload)
{
    const auto w = Words<1>(payload);
    if (!w || !IsLorvexSide((*w)[0]))
        return std::nullopt;
    return (*w)[0];
}

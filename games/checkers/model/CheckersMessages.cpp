/*
 * Turns the checkers payload structs into runs of 32-bit words and back. Each writer fills a
 * buffer of its record's fixed size in field order, and the matching reader takes the words in
 * that same order, so the two must change together. A reader returns nothing when the payload is
 * too short or a field is out of range, so a caller has no partly filled struct to handle. Nothing
 * is kept between calls.
 */
#include "games/checkers/model/CheckersMessages.h"

#include "platform/base/WordRecord.h"

namespace {

bool IsSeat(int32_t value)
{
    return value == 0 || value == 1;
}

bool IsFlag(int32_t value)
{
    return value == 0 || value == 1;
}

// Shared by the rules and state readers, so both refuse the same words: 0, 1, 1 turns on backward
// captures and flying kings, while a 2 in one place rejects all three.
std::optional<CheckersOptions> OptionsOf(int32_t stepBack, int32_t captureBack, int32_t flying)
{
    if (!IsFlag(stepBack) || !IsFlag(captureBack) || !IsFlag(flying))
        return std::nullopt;
    return CheckersOptions{stepBack == 1, captureBack == 1, flying == 1};
}

} // namespace

std::array<uint8_t, kCheckersPickBytes> WriteCheckersPick(const CheckersPick& pick)
{
    std::array<uint8_t, kCheckersPickBytes> bytes{};
    win::WriteWords(bytes, {pick.seat, pick.row, pick.column, pick.code});
    return bytes;
}

std::array<uint8_t, kCheckersSeatBytes> WriteCheckersSeat(int32_t seat)
{
    std::array<uint8_t, kCheckersSeatBytes> bytes{};
    win::WriteWords(bytes, {seat});
    return bytes;
}

std::array<uint8_t, kCheckersDrawAnswerBytes> WriteCheckersDrawAnswer(const CheckersDrawAnswer& answer)
{
    std::array<uint8_t, kCheckersDrawAnswerBytes> bytes{};
    win::WriteWords(bytes, {answer.seat, answer.accepted ? 1 : 0});
    return bytes;
}

std::array<uint8_t, kCheckersRulesBytes> WriteCheckersRules(const CheckersOptions& o)
{
    std::array<uint8_t, kCheckersRulesBytes> bytes{};
    win::WriteWords(bytes,
                    {o.menStepBackwards ? 1 : 0, o.menCaptureBackwards ? 1 : 0, o.flyingKings ? 1 : 0});
    return bytes;
}

std::vector<uint8_t> WriteCheckersState(const CheckersState& state)
{
    // The three trailing bytes stay zero.
    std::vector<uint8_t> bytes(kCheckersStateBytes, 0);
    std::span<uint8_t> out(bytes);
    win::WriteWords(out.first(4), {state.currentSeat});
    // Cell i starts at byte 4 + 4 * i, after the seat word: cell 0 at 4, cell 63 at 256. The
    // options then take bytes 260 to 271.
    for (size_t i = 0; i < state.board.size(); ++i)
        win::WriteWords(out.subspan(4 + 4 * i, 4), {state.board[i]});
    win::WriteWords(out.subspan(4 + 4 * kCheckersSquares, kCheckersRulesBytes),
                    {state.options.menStepBackwards ? 1 : 0, state.options.menCaptureBackwards ? 1 : 0,
                     state.options.flyingKings ? 1 : 0});
    return bytes;
}

std::optional<CheckersPick> ReadCheckersPick(std::span<const uint8_t> payload)
{
    const auto w = win::ReadWords<4>(payload);
    // The code must be positive here: a piece in hand, say -2, is refused, so a sender has to drop
    // the sign first.
    if (!w || !IsSeat((*w)[0]) || !IsDarkSquare((*w)[1], (*w)[2]) || !IsPieceCode((*w)[3]))
        return std::nullopt;
    return CheckersPick{(*w)[0], (*w)[1], (*w)[2], (*w)[3]};
}

std::optional<int32_t> ReadCheckersSeat(std::span<const uint8_t> payload)
{
    const auto w = win::ReadWords<1>(payload);
    if (!w || !IsSeat((*w)[0]))
        return std::nullopt;
    return (*w)[0];
}

std::optional<CheckersDrawAnswer> ReadCheckersDrawAnswer(std::span<const uint8_t> payload)
{
    const auto w = win::ReadWords<2>(payload);
    if (!w || !IsSeat((*w)[0]) || !IsFlag((*w)[1]))
        return std::nullopt;
    return CheckersDrawAnswer{(*w)[0], (*w)[1] == 1};
}

std::optional<CheckersOptions> ReadCheckersRules(std::span<const uint8_t> payload)
{
    const auto w = win::ReadWords<3>(payload);
    if (!w)
        return std::nullopt;
    return OptionsOf((*w)[0], (*w)[1], (*w)[2]);
}

std::optional<CheckersState> ReadCheckersState(std::span<const uint8_t> payload)
{
    // These 68 words are 272 bytes, so a payload without the three trailing bytes is still
    // accepted.
    const auto w = win::ReadWords<1 + kCheckersSquares + 3>(payload);
    if (!w || !IsSeat((*w)[0]))
        return std::nullopt;
    CheckersState state;
    state.currentSeat = (*w)[0];
    for (size_t i = 0; i < state.board.size(); ++i) {
        if (!IsCellCode((*w)[1 + i]))
            return std::nullopt;
        state.board[i] = (*w)[1 + i];
    }
    // Word 0 is the seat and words 1 to 64 are the cells, which leaves 65 to 67 for the options.
    const auto options = OptionsOf((*w)[65], (*w)[66], (*w)[67]);
    if (!options)
        return std::nullopt;
    state.options = *options;
    return state;
}

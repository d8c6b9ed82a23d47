/*
 * Converts between 32-bit words and message bytes, and scores five dice. Message and Read mirror
 * each other through Append and WordAt. Scoring runs from Column::Choose to RowValue, which uses
 * Sorted for the rows that depend on patterns or the sum; Choose then adds bonuses and updates
 * running totals kept in the column.
 */
#include "testing/dice/DiceWire.h"

#include <algorithm>
#include <cstring>

namespace dicewire {

namespace {

void Append(std::string& bytes, int32_t word)
{
    // Shifting an unsigned value keeps negative words well defined. 33002 is 0x80EA and goes out
    // as EA 80 00 00.
    const uint32_t value = static_cast<uint32_t>(word);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

int32_t WordAt(std::string_view bytes, size_t index)
{
    uint32_t value = 0;
    // Without the unsigned char cast, a byte of 0x80 or more could sign-extend and spoil the
    // higher bytes. The caller ensures that the whole word is present.
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(static_cast<unsigned char>(bytes[index * 4 + i])) << (8 * i);
    return static_cast<int32_t>(value);
}

// The faces sorted, and how many dice show the most common face.
struct Sorted
{
    Faces faces;
    int longestRun = 1; // of distinct consecutive faces
    int most = 1;
    int sum = 0;

    explicit Sorted(const Faces& unsorted) : faces(unsorted)
    {
        std::sort(faces.begin(), faces.end());
        int run = 1, same = 1;
        for (size_t i = 0; i < faces.size(); ++i) {
            sum += faces[i];
            if (i == 0)
                continue;
            same = faces[i] == faces[i - 1] ? same + 1 : 1;
            most = std::max(most, same);
            // An equal face neither lengthens nor breaks the run: 1 2 2 3 4 counts 1, 2, 2, 3, 4.
            // A gap restarts it at 1.
            if (faces[i] == faces[i - 1] + 1)
                ++run;
            else if (faces[i] != faces[i - 1])
                run = 1;
            longestRun = std::max(longestRun, run);
        }
    }
    bool FullHouse() const
    {
        const bool threeTwo = faces[0] == faces[2] && faces[3] == faces[4] && faces[2] != faces[3];
        const bool twoThree = faces[0] == faces[1] && faces[2] == faces[4] && faces[1] != faces[2];
        // Both patterns demand two different faces, so five of a kind is admitted separately.
        return threeTwo || twoThree || most == 5;
    }
};

} // namespace

std::string Message(int32_t type, const std::vector<int32_t>& words)
{
    std::string bytes;
    Append(bytes, kGameId);
    Append(bytes, type);
    for (int32_t word : words)
        Append(bytes, word);
    return bytes;
}

std::string Message(int32_t type, std::initializer_list<int32_t> words)
{
    return Message(type, std::vector<int32_t>(words));
}

std::optional<Heard> Read(std::string_view bytes)
{
    // The size tests come first, so WordAt never reads past the end. Exactly 8 bytes give a type
    // with no words.
    if (bytes.size() < 8 || bytes.size() % 4 != 0 || WordAt(bytes, 0) != kGameId)
        return std::nullopt;
    Heard heard;
    heard.type = WordAt(bytes, 1);
    for (size_t i = 2; i < bytes.size() / 4; ++i)
        heard.words.push_back(WordAt(bytes, i));
    return heard;
}

int32_t RowValue(int row, const Faces& faces)
{
    // Three fives in row 4 give 3 * 5 = 15. Row 6 and rows outside the table give 0.
    const Sorted dice(faces);
    if (row >= 0 && row <= 5)
        return int32_t(std::count(faces.begin(), faces.end(), row + 1)) * (row + 1);
    switch (row) {
    case 7:
        return dice.most >= 3 ? dice.sum : 0;
    case 8:
        return dice.most >= 4 ? dice.sum : 0;
    case 9:
        return dice.FullHouse() ? 25 : 0;
    case 10:
        return dice.longestRun >= 4 ? 30 : 0;
    case 11:
        return dice.longestRun >= 5 ? 40 : 0;
    case 12:
        return dice.sum;
    case 13:
        return dice.most == 5 ? 50 : 0;
    default:
        return 0;
    }
}

// Meant for one call per row: totals are added to, not recomputed, so a repeat would count twice.
// The row is not range-checked.
void Column::Choose(int row, const Faces& faces)
{
    const int32_t value = RowValue(row, faces);
    cells[row] = value;
    int32_t added = value;
    if (row <= 5) {
        int32_t upper = 0;
        // Unfilled cells hold -1 and count as 0 here. Three of each face reach exactly 63.
        for (int r = 0; r <= 5; ++r)
            upper += std::max(cells[r], 0);
        if (!upperBonus && upper >= 63) {
            upperBonus = true;
            added += 35;
        }
        cells[6] += added;
    }
    // An unfilled (-1) or zero row 13 earns nothing. With 50 there, five fours in row 3 score 20:
    // cell 13 becomes 150 and cell 14 gains 120, while cell 6 has already taken its share without
    // the 100.
    if (row != 13 && cells[13] > 0 && Sorted(faces).most == 5) {
        cells[13] += 100;
        added += 100;
    }
    cells[14] += added;
}

} // namespace dicewire

// The emoticon set parser over settings text of any content, with the palette's rules and the
// transcript's, and the entries fitted to a strip whose size the input's first bytes choose.
#include "platform/profile/MemoryProfile.h"
#include "widgets/EmoticonSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Base name shared by the in-memory profile and the parser call, so both refer to the same set.
constexpr const char* kSetName = "fuzz.emo";
std::string g_emoticonHome;

void RemoveEmoticonHome()
{
    // The error_code overload reports failure without throwing; an exception leaving an atexit
    // handler would end the process through std::terminate.
    std::error_code ec;
    std::filesystem::remove_all(g_emoticonHome, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zxemoticonsfuzz-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's writable buffer, and
    // pattern holds the real directory name afterwards.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    g_emoticonHome = pattern;
    ::setenv("ZX_HOME", g_emoticonHome.c_str(), 1);
    // Registered once the global string exists, so at exit this handler runs before that string is
    // destroyed.
    std::atexit(RemoveEmoticonHome);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Widths run from 1 to 1021 in steps of 4 and heights from 1 to 256, so neither is ever zero;
    // bytes 10 and 0 give a strip of 41 by 1.
    const int stripWidth = 1 + data[0] * 4, stripHeight = 1 + data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const win::profile::MemoryProfile ini(kSetName, text);
    for (const EmoticonSetRules& rules : {EmoticonSetRules::Palette(), EmoticonSetRules::Transcript()}) {
        EmoticonSetText set;
        // A refused text is a valid outcome; only an accepted set has to pass the checks below.
        if (ParseEmoticonSet(kSetName, text, g_emoticonHome, rules, set) != EmoticonSetError::None)
            continue;
        if (set.iconSize < 1 || set.iconSize > kMaxEmoticonSide)
            __builtin_trap();
        FitEmoticonsToStrip(set, stripWidth, stripHeight);
        for (const CEmoticonEntry& e : set.entries) {
            const win::POINT cell = EmoticonCell(e.pictureNumber, set.iconSize, stripWidth);
            if (e.pictureNumber < 1 || cell.x < 0 || cell.y < 0 || cell.x + set.iconSize > stripWidth ||
                cell.y + set.iconSize > stripHeight || e.codeLength != int32_t(e.code.size()))
                __builtin_trap();
        }
        if (set.transparentPixel &&
            (set.transparentPixel->x < 0 || set.transparentPixel->y < 0 ||
             set.transparentPixel->x >= stripWidth || set.transparentPixel->y >= stripHeight))
            __builtin_trap();
    }
    return 0;
}

/*
 * Turns an emoticon settings file and its strip bitmap into a checked set of codes and pictures.
 * LoadEmoticonSet drives the work: it reads the file's bytes, has ParseEmoticonSet take the keys
 * and entry lines, loads the strip, and drops what does not fit into it. The rules passed in
 * decide which gaps are errors and which get a default. EmoticonCellOffset is shared by the
 * fitting and by EmoticonCell, so the check and the lookup use the same layout.
 */
#include "widgets/EmoticonSet.h"

#include "platform/base/Paths.h"
#include "platform/base/StrCase.h"
#include "platform/profile/Profile.h"
#include "widgets/FileHead.h"
#include "widgets/PicturePixels.h"
#include "widgets/RoomPaths.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kEmoticonSection = "settings";
constexpr std::string_view kEmoticonMarker = "[EMOTE_ICON_DATA]";
// A setting longer than this less its closing null is cut short.
constexpr win::DWORD kEmoticonValueBytes = 1024;

std::string EmoticonSetting(const std::string& file, const char* key, const std::string& def)
{
    char buffer[kEmoticonValueBytes];
    win::GetPrivateProfileString(kEmoticonSection, key, def.c_str(), buffer, sizeof buffer, file.c_str());
    return buffer;
}

// Only spaces and tabs are trimmed. The result points into the caller's text, which must outlive
// it.
std::string_view TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits as one number; false when there are none or they do not fit.
bool ReadEmoticonDigits(std::string_view& text, int64_t& value)
{
    size_t i = 0;
    value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the run is.
        // On this failure the text is not advanced.
        if (value > std::numeric_limits<int32_t>::max())
            return false;
    }
    text.remove_prefix(i);
    return i > 0;
}

// "x,y" (blanks allowed around either number): the pixel whose colour is transparent.
std::optional<win::POINT> TransparentPixelOf(std::string_view value)
{
    int64_t x, y;
    std::string_view rest = value;
    if (!ReadEmoticonDigits(rest, x))
        return std::nullopt;
    rest = TrimBlanks(rest);
    if (rest.empty() || rest.front() != ',')
        return std::nullopt;
    rest = TrimBlanks(rest.substr(1));
    // Nothing may follow the second number: "12, 3" gives 12 and 3, while "12,3x" gives no pixel.
    if (!ReadEmoticonDigits(rest, y) || !rest.empty())
        return std::nullopt;
    return win::POINT{win::LONG(x), win::LONG(y)};
}

// The picture number in front of an entry's TAB, read as the leading decimal digits with an
// optional sign; 0 when there is none or it does not fit.
int32_t EntryPictureNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t value;
    // Text after the digits is ignored, so "7abc" reads as 7.
    if (!ReadEmoticonDigits(text, value))
        return 0;
    // The digits are at most the largest int32_t, so the negated value fits as well.
    return int32_t(negative ? -value : value);
}

void ParseEmoticonLines(std::string_view body, std::string_view lineEnd, size_t longestLine,
                        std::vector<CEmoticonEntry>& entries)
{
    while (!body.empty()) {
        const size_t end = body.find(lineEnd);
        const std::string_view line = body.substr(0, end);
        // A last line without a line end empties the body, which ends the loop after that line.
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + lineEnd.size());
        if (line.empty() || line.front() == ';' || line.front() == ' ')
            continue;
        if (longestLine && line.size() > longestLine)
            continue;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const int32_t number = EntryPictureNumber(line.substr(0, tab));
        // Covers unreadable numbers as well, since those come back as 0.
        if (number <= 0)
            continue;
        CEmoticonEntry entry;
        // The code is everything after the first TAB, later TABs and trailing blanks included.
        entry.code.assign(line.substr(tab + 1));
        entry.pictureNumber = number;
        entry.codeLength = int32_t(entry.code.size());
        entries.push_back(std::move(entry));
    }
}

// Where picture k starts: (k - 1) sides into the strip, wrapping down one side at its width.
bool EmoticonCellOffset(int32_t pictureNumber, int side, int stripWidth, int64_t& x, int64_t& y)
{
    // Worked out in 64 bits, as a large picture number times the side would overflow an int.
    // Picture 18 with side 16 in a strip 160 wide has offset 17 * 16 = 272, so x = 272 % 160 = 112
    // and y = 272 / 160 * 16 = 16.
    const int64_t offset = (int64_t(pictureNumber) - 1) * side;
    // Keeps the division below from a zero width; false tells the caller that there is no real
    // cell.
    if (stripWidth <= 0) {
        x = offset;
        y = 0;
        return false;
    }
    x = offset % stripWidth;
    y = offset / stripWidth * side;
    return true;
}

} // namespace

EmoticonSetRules EmoticonSetRules::Palette()
{
    EmoticonSetRules r;
    r.bitmapDefault = "err!";
    r.emptyBitmapFails = true;
    // Below the smallest side allowed, so a missing WidthHeightIcon ends in BadIconSize.
    r.sizeDefault = 0;
    r.transparentDefault = "err!";
    r.transparentMustBeSet = true;
    r.lineAfterMarkerNeeded = true;
    r.entriesNeeded = false;
    return r;
}

EmoticonSetRules EmoticonSetRules::Transcript()
{
    EmoticonSetRules r;
    r.bitmapDefault = "*err*";
    r.emptyBitmapFails = false;
    r.sizeDefault = 16;
    r.transparentDefault = "none";
    r.transparentMustBeSet = false;
    r.lineAfterMarkerNeeded = false;
    r.entriesNeeded = true;
    return r;
}

EmoticonSetRules EmoticonSetRules::MessageWindow()
{
    // Starts from the transcript's rules, so a change to those applies here too.
    EmoticonSetRules r = Transcript();
    r.longestEntryLine = 127;
    return r;
}

EmoticonSetError ParseEmoticonSet(const std::string& settingsName, std::string_view fileText,
                                  const std::string& settingsFolder, const EmoticonSetRules& rules,
                                  EmoticonSetText& out)
{
    out = EmoticonSetText();
    const std::string bitmap = EmoticonSetting(settingsName, "IconBitmap", rules.bitmapDefault);
    // The default doubles as the sign of a missing key, so a file that spells out the same text
    // fails as well.
    if (bitmap == rules.bitmapDefault || (rules.emptyBitmapFails && bitmap.empty()))
        return EmoticonSetError::NoIconBitmap;

    const int size = int(win::GetPrivateProfileInt(kEmoticonSection, "WidthHeightIcon", rules.sizeDefault,
                                                   settingsName.c_str()));
    if (size < 1 || size > kMaxEmoticonSide)
        return EmoticonSetError::BadIconSize;

    const std::string transparentSetting =
        EmoticonSetting(settingsName, "TransparentColor", rules.transparentDefault);
    const std::string_view transparent = TrimBlanks(transparentSetting);
    if (rules.transparentMustBeSet && (transparent.empty() || transparent == rules.transparentDefault))
        return EmoticonSetError::NoTransparentColor;

    const size_t marker = fileText.find(kEmoticonMarker);
    if (marker == std::string_view::npos)
        return EmoticonSetError::NoMarker;
    const std::string_view lineEnd = fileText.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    // The rest of the marker's own line is skipped; entries start on the next one.
    const size_t markerEnd = fileText.find(lineEnd, marker);
    if (markerEnd == std::string_view::npos && rules.lineAfterMarkerNeeded)
        return EmoticonSetError::NoLineAfterMarker;
    // With no line after the marker the list stays empty, which is an error only under rules that
    // need entries.
    if (markerEnd != std::string_view::npos)
        ParseEmoticonLines(fileText.substr(markerEnd + lineEnd.size()), lineEnd, rules.longestEntryLine,
                           out.entries);
    if (rules.entriesNeeded && out.entries.empty())
        return EmoticonSetError::NoEntries;

    out.stripPath = ResolveBesideSettings(bitmap, settingsFolder);
    out.iconSize = size;
    // A value that is neither "none" nor a readable pixel is no error: the set is just drawn
    // without transparency.
    if (!win::EqualsNoCase(transparent, "none"))
        out.transparentPixel = TransparentPixelOf(transparent);
    return EmoticonSetError::None;
}

win::POINT EmoticonCell(int32_t pictureNumber, int side, int stripWidth)
{
    int64_t x, y;
    // The result is not checked here: for a strip width of 0 or less the point is the plain offset
    // with y 0.
    EmoticonCellOffset(pictureNumber, side, stripWidth, x, y);
    return {win::LONG(x), win::LONG(y)};
}

void FitEmoticonsToStrip(EmoticonSetText& set, int stripWidth, int stripHeight)
{
    const auto inside = [&](int64_t x, int64_t y, int64_t side) {
        // A cell may touch the strip's edge but not cross it. If the width is no multiple of the
        // side, the cell at the row's end is cut: side 16 in a width of 40 puts picture 3 at x 32,
        // and 32 + 16 = 48 is too far, so its entry goes.
        return x >= 0 && y >= 0 && x + side <= stripWidth && y + side <= stripHeight;
    };
    std::erase_if(set.entries, [&](const CEmoticonEntry& e) {
        int64_t x, y;
        return e.pictureNumber <= 0 || !EmoticonCellOffset(e.pictureNumber, set.iconSize, stripWidth, x, y) ||
               !inside(x, y, set.iconSize);
    });
    if (set.transparentPixel && !inside(set.transparentPixel->x, set.transparentPixel->y, 1))
        set.transparentPixel.reset();
}

EmoticonSetError LoadEmoticonSet(const std::string& settingsPath, const EmoticonSetRules& rules,
                                 EmoticonSet& out)
{
    // Reset first, so nothing of an earlier set is left when loading fails.
    out = EmoticonSet();
    out.transparentColor = win::RGB(0, 255, 0);
    const std::string path = win::paths::Resolve(settingsPath);
    const std::optional<FileHead> file = ReadFileHead(path, kMaxEmoticonSetBytes + 1);
    if (!file)
        return EmoticonSetError::NoSettingsFile;
    // A file of exactly the limit is still accepted.
    if (file->size > kMaxEmoticonSetBytes)
        return EmoticonSetError::SettingsFileTooLarge;
    // Another program may have written the file a moment ago.
    win::WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());

    EmoticonSetText text;
    const std::string_view bytes(reinterpret_cast<const char*>(file->bytes.data()), file->bytes.size());
    if (EmoticonSetError e = ParseEmoticonSet(path, bytes, FolderOf(path), rules, text);
        e != EmoticonSetError::None)
        return e;

    auto strip = std::make_unique<CDib>();
    if (!strip->LoadFile(text.stripPath))
        return EmoticonSetError::CannotLoadStrip;
    FitEmoticonsToStrip(text, strip->GetWidth(), strip->GetHeight());
    // Asked a second time, because the fitting may have dropped the entries that passed the
    // parser.
    if (rules.entriesNeeded && text.entries.empty())
        return EmoticonSetError::NoEntries;
    // The set counts as transparent only once a colour was really read from the strip.
    if (text.transparentPixel) {
        const PicturePixels pixels(*strip);
        if (pixels.Contains(text.transparentPixel->x, text.transparentPixel->y)) {
            out.transparent = true;
            out.transparentColor = pixels.At(text.transparentPixel->x, text.transparentPixel->y);
        }
    }
    // Each failure returns before this point, so a null strip in the result means that no set was
    // loaded.
    out.strip = std::move(strip);
    out.stripPath = text.stripPath;
    out.iconSize = text.iconSize;
    out.entries = std::move(text.entries);
    return EmoticonSetError::None;
}

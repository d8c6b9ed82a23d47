#pragma once
// Emoticon sets: a settings file that maps text codes to the pictures of one strip bitmap.
//
//   [settings]
//   IconBitmap=faces.bmp          the strip: beside the settings file when it names no folder
//   WidthHeightIcon=16            the side of one square picture, 1 to 256
//   TransparentColor=0,0          "none", or x,y of the strip pixel whose colour is transparent
//   [EMOTE_ICON_DATA]
//   1<TAB>:)                      picture number, TAB, the code (the rest of the line)
//
// Entry lines end in CR LF when the file holds a CR LF anywhere, else in LF; empty lines and
// lines that start with ";" or a blank are skipped. Pictures are cells of the strip read left to
// right, top to bottom: picture k starts (k - 1) x side pixels into the strip, wrapping down one
// side at the strip's width.
//
// Two readers take sets, each with its own defaults and checks (the rules below): the emoticon
// palette and the transcript. One parser serves both. The settings file comes from the user's
// home and may be edited by hand, so nothing in it is trusted: an entry whose picture lies
// outside the strip is dropped and its code stays text.

#include "picture/CDib.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/WinGdi.h"
#include "widgets/CEmoticonEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EmoticonSetRules
{
    std::string bitmapDefault;          // IconBitmap when missing; this value fails
    bool emptyBitmapFails = false;      // an empty IconBitmap fails too
    int sizeDefault = 0;                // WidthHeightIcon when missing
    std::string transparentDefault;     // TransparentColor when missing
    bool transparentMustBeSet = false;  // an empty value or the default fails
    bool lineAfterMarkerNeeded = false; // the marker's line must end (entries may still be none)
    bool entriesNeeded = false;         // a set without an entry fails
    size_t longestEntryLine = 0;        // longer entry lines are skipped; 0: any length

    // The palette: "err!" for a missing bitmap or colour, no default side, zero entries allowed.
    static EmoticonSetRules Palette();
    // The transcript: "*err*" for a missing bitmap, side 16, "none", at least one entry.
    static EmoticonSetRules Transcript();
    // The buddy list's message windows: the transcript's rules, and entry lines of at most 127
    // bytes, as their line buffer of 128 holds.
    static EmoticonSetRules MessageWindow();
};

enum class EmoticonSetError
{
    None,
    NoSettingsFile,
    SettingsFileTooLarge,
    NoIconBitmap,
    BadIconSize,
    NoTransparentColor,
    CannotLoadStrip,
    NoMarker,
    NoLineAfterMarker,
    NoEntries,
};

// What the settings file says, before the strip is looked at.
struct EmoticonSetText
{
    std::string stripPath; // resolved
    int iconSize = 0;
    std::optional<win::POINT> transparentPixel; // none: no transparency
    std::vector<CEmoticonEntry> entries;        // picture numbers of 1 and more
};

// A set file larger than this is not read.
constexpr size_t kMaxEmoticonSetBytes = 1 << 20;
// The largest side of one picture.
constexpr int kMaxEmoticonSide = 256;

// Parses a set: the three keys of the settings file named settingsName through the
// private-profile functions, the entry lines from its text. settingsFolder is where a strip named
// without a folder lies.
EmoticonSetError ParseEmoticonSet(const std::string& settingsName, std::string_view fileText,
                                  const std::string& settingsFolder, const EmoticonSetRules& rules,
                                  EmoticonSetText& out);

// Keeps the entries whose picture lies wholly inside a strip of that size, and the transparent
// pixel only when it lies inside.
void FitEmoticonsToStrip(EmoticonSetText& set, int stripWidth, int stripHeight);

// Where picture k lies in a strip of that width (k from 1).
win::POINT EmoticonCell(int32_t pictureNumber, int side, int stripWidth);

// A loaded set: the strip, the side of its pictures, the transparent colour and the entries that
// show a picture, in file order.
struct EmoticonSet
{
    std::unique_ptr<CDib> strip;
    std::string stripPath;
    int iconSize = 0;
    bool transparent = false;
    win::COLORREF transparentColor = 0;
    std::vector<CEmoticonEntry> entries;
};

// Reads the set of the settings file at settingsPath (a path of the settings: "\" read as "/",
// relative ones in the home folder) with one reader's rules.
EmoticonSetError LoadEmoticonSet(const std::string& settingsPath, const EmoticonSetRules& rules,
                                 EmoticonSet& out);

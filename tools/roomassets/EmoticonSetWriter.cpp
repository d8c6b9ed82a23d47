/*
 * Builds emoticon sets and fills a run home with its default assets. One EmoticonSetSpec drives
 * both the settings text and the picture strip, so the entry numbers and the pictures stay in
 * step. WriteRunHomeAssets chains this file's writers with those for gestures, pictures and
 * sounds, and stops at the first that fails; files written before that are not removed here.
 */
#include "tools/roomassets/EmoticonSetWriter.h"

#include "tools/roomassets/AssetPicture.h"
#include "tools/roomassets/ChimeWave.h"
#include "tools/roomassets/GalleryPictureWriter.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace roomassets {

namespace {

// The position matters: code i is paired with SampleFace(i), so ";)" at index 2 gets the winking
// face.
const char* const kSampleEmoticonCodes[] = {":)", ":(", ";)", ":D", ":P", ":O", ":|", "8)", ":'(", ":*"};
constexpr int kSampleCodeCount = int(sizeof kSampleEmoticonCodes / sizeof kSampleEmoticonCodes[0]);
constexpr Rgb kStripKey{0, 255, 0};
// Used twice: as the number of sample gestures that must be written, and as the first argument for
// the MP3 gesture.
constexpr int kRunHomeGestures = 6;

// The gesture that plays the project's MP3 clip (tools/mediafixtures makes it).
bool WriteMp3Gesture(const std::string& folder)
{
    // A clip that cannot be opened reads as empty, and the empty check then reports failure before
    // a gesture is written.
    std::ifstream in(ZX_PROJECT_MP3_CLIP, std::ios::binary);
    const std::vector<uint8_t> clip{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !clip.empty() &&
           WriteAssetFile(folder + "/Sing.zxa", GestureFileBytes(Mp3SampleGesture(kRunHomeGestures, clip)));
}

} // namespace

// Past the ten fixed codes, made-up ones keep every entry distinct: index 10 gives ":11:".
std::vector<std::string> SampleEmoticonCodes(int count)
{
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(i < kSampleCodeCount ? kSampleEmoticonCodes[i] : ":" + std::to_string(i + 1) + ":");
    return codes;
}

// Entries are numbered from 1, so the first sample line is 1, a tab and ":)". The chosen line
// ending closes every line, the last included.
std::string EmoticonSettingsText(const EmoticonSetSpec& spec)
{
    const std::string nl = spec.crlf ? "\r\n" : "\n";
    std::string text = "[settings]" + nl + "IconBitmap=" + spec.stripName + nl +
                       "WidthHeightIcon=" + std::to_string(spec.side) + nl + "TransparentColor=0,0" + nl +
                       "[EMOTE_ICON_DATA]" + nl + "; picture, TAB, code" + nl;
    for (size_t i = 0; i < spec.codes.size(); ++i)
        text += std::to_string(i + 1) + "\t" + spec.codes[i] + nl;
    return text;
}

bool WriteEmoticonSet(const std::string& folder, const EmoticonSetSpec& spec)
{
    const int count = int(spec.codes.size());
    // An empty set still gets a strip one cell wide, all key colour, rather than a picture of zero
    // width. Ten codes at side 16 give 160 by 16.
    AssetPicture strip(spec.side * std::max(count, 1), spec.side, SamplePalette(kStripKey));
    // Cell i starts at i * side, so face 3 begins at column 48. Past ten codes the faces repeat,
    // since SampleFace wraps its index.
    for (int i = 0; i < count; ++i)
        strip.Paste(SampleFace(i, spec.side, kStripKey), i * spec.side, 0);
    const std::string text = EmoticonSettingsText(spec);
    return WriteAssetFile(folder + "/" + spec.stripName, BmpFile(strip)) &&
           WriteAssetFile(folder + "/" + spec.settingsName, std::vector<uint8_t>(text.begin(), text.end()));
}

bool WriteKestoAlertSounds(const std::string& folder)
{
    return WriteAssetFile(folder + "/ImAlert.wav", ChimeWaveFile()) &&
           WriteAssetFile(folder + "/BuddyIn.wav", BuddyInWaveFile());
}

bool WriteRunHomeAssets(const std::string& home)
{
    EmoticonSetSpec spec;
    spec.codes = SampleEmoticonCodes(kSampleCodeCount);
    // The same set goes into two folders. The gesture writer returns a list, so its size is
    // compared with the number asked for; a short list fails the whole run.
    return WriteEmoticonSet(home + "/Exts/Emoticons", spec) && WriteEmoticonSet(home + "/kesto", spec) &&
           int(WriteSampleGestures(home + "/Exts/Gestures", kRunHomeGestures).size()) == kRunHomeGestures &&
           WriteFacePictures(home + "/Exts/Gallery", RunHomeGalleryPictures()) &&
           WriteFacePictures(home + "/Exts/StockAvatars", RunHomeStockPictures()) &&
           WriteVehiclePictures(home + "/Exts/Tours", RunHomeTourPictures()) &&
           WriteKestoAlertSounds(home + "/kesto") &&
           WriteAssetFile(home + "/kesto/Ring.wav", RingWaveFile()) &&
           WriteAssetFile(home + "/kesto/Hangup.wav", HangUpWaveFile()) && WriteMp3Gesture(home + "/Exts/Gestures");
}

} // namespace roomassets

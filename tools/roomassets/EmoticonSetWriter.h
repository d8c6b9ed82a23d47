#pragma once
// Emoticon sets (a settings file and its picture strip) and a run home's default assets.

#include <string>
#include <vector>

namespace roomassets {

struct EmoticonSetSpec
{
    std::string settingsName = "default.emo";
    std::string stripName = "default.bmp";
    int side = 16;
    std::vector<std::string> codes; // picture k has codes[k - 1]
    bool crlf = true;
};

// The sample codes: ":)", ":(", ";)" and so on, count of them.
std::vector<std::string> SampleEmoticonCodes(int count);

// The settings file's text: the strip beside it, TransparentColor 0,0 (the strip's green key),
// one entry line per code.
std::string EmoticonSettingsText(const EmoticonSetSpec& spec);

// Writes the settings file and the strip into the folder; false when a file cannot be written.
bool WriteEmoticonSet(const std::string& folder, const EmoticonSetSpec& spec);

// A run home's assets where the client's default settings look for them: the default set in
// Exts/Emoticons/default.emo, a few gestures in Exts/Gestures/, and a few pictures in the
// personal gallery Exts/Gallery/ and the tour folder Exts/Tours/, and kesto's alert sounds (see
// WriteKestoAlertSounds), the call's kesto/Ring.wav and kesto/Hangup.wav, and the message
// windows' emoticon set kesto/default.emo in kesto's own folder.
bool WriteRunHomeAssets(const std::string& home);

// kesto's default alert sounds in the folder: the instant-message sound ImAlert.wav and the
// sound of a buddy coming online BuddyIn.wav.
bool WriteKestoAlertSounds(const std::string& folder);

} // namespace roomassets

// zxroomassets: writes the room view's sample assets.
//
//   zxroomassets home <folder>                  a run home's emoticons, gestures, gallery, tours, sounds
//   zxroomassets alerts <folder>                kesto's default alert sounds ImAlert.wav and BuddyIn.wav
//   zxroomassets gestures <folder> <count>      count sample gestures as <name>.zxa
//   zxroomassets emoticons <folder> <count>     default.emo and default.bmp with count emoticons

#include "tools/roomassets/EmoticonSetWriter.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Usage()
{
    std::cerr
        << "usage: zxroomassets home <folder> | alerts <folder> | gestures <folder> <count> | emoticons <folder> "
           "<count>\n";
    return 2;
}

int CountArgument(const char* text)
{
    const int n = std::atoi(text);
    return n > 0 && n <= 1000 ? n : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string command = argv[1], folder = argv[2];
    bool ok = false;
    if (command == "home" && argc == 3) {
        ok = roomassets::WriteRunHomeAssets(folder);
    } else if (command == "alerts" && argc == 3) {
        ok = roomassets::WriteKestoAlertSounds(folder);
    } else if (command == "gestures" && argc == 4 && CountArgument(argv[3]) > 0) {
        const int count = CountArgument(argv[3]);
        ok = int(roomassets::WriteSampleGestures(folder, count).size()) == count;
    } else if (command == "emoticons" && argc == 4 && CountArgument(argv[3]) > 0) {
        roomassets::EmoticonSetSpec spec;
        spec.codes = roomassets::SampleEmoticonCodes(CountArgument(argv[3]));
        ok = roomassets::WriteEmoticonSet(folder, spec);
    } else {
        return Usage();
    }
    if (!ok)
        std::cerr << "zxroomassets: cannot write into " << folder << "\n";
    return ok ? 0 : 1;
}

#pragma once
// One gesture file listed by the gesture palette.

#include <string>

struct CGestureEntry
{
    // The name shown, sorted and compared: the file's name lower-cased and cut before ".zxa"
    // (a name that starts with ".zxa" is kept whole).
    std::string fileName;
    // The gesture's own name, read when the palette's picture was built; empty until then.
    std::string gestureName;
    // The file's name as the folder holds it, for opening and deleting.
    std::string realName;
    // The file was read when the palette's picture was built; one that was not is not offered.
    bool loaded = false;
};

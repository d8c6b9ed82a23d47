#pragma once
// One emoticon of a set: the text code that stands for it in chat lines and the number of its
// picture in the set's strip (counted from 1).

#include "picture/CDib.h"

#include <cstdint>
#include <memory>
#include <string>

struct CEmoticonEntry
{
    std::string code;
    int32_t pictureNumber = 0;
    int32_t codeLength = 0;
    // The palette's own copy of the picture, cut from the strip; none in the transcript's set,
    // which cuts from the strip it keeps.
    std::unique_ptr<CDib> picture;
};

#pragma once
// The one walk over the blocks of GIF data in front of its first image, shared by the sanitiser,
// the size query and the decoder.

#include "platform/base/ByteReader.h"

namespace gif {

// What a walk lets pass between blocks. Lenient, as the decoder reads: zero bytes are passed
// over and any extension is skipped by its sub-blocks. Strict, as the sanitiser checks: only the
// four extensions of the format, each laid out as the format says.
enum class WalkRules
{
    Lenient,
    Strict,
};

enum class WalkEnd
{
    Image,        // the reader stands behind the first image's separator
    NoImage,      // the data, or the blocks, ended first
    BadExtension, // (strict) an extension of a label the format does not define
};

// Walks from the reader's position, which is where the blocks start.
WalkEnd WalkToFirstImage(win::ByteReader& in, WalkRules rules);

// Skips sub-blocks up to and including the zero-length terminator; false when the data ends first.
bool SkipSubBlocks(win::ByteReader& in);

} // namespace gif

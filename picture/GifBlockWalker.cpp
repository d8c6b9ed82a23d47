#include "picture/GifBlockWalker.h"

#include "picture/GifFormat.h"

using win::BYTE;

namespace gif {

namespace {

// The rest of an extension whose label the reader has just taken; false for a label the format
// does not define. The graphic control block is passed over by its size byte alone, as the
// sanitiser has always done.
bool SkipKnownExtension(win::ByteReader& in, BYTE label)
{
    switch (label) {
    case kPlainTextLabel:
        in.skip(kPlainTextHeader);
        break;
    case kGraphicControlLabel: {
        const size_t size = in.u8();
        in.skip(size + 1); // its bytes and the terminator
        return true;
    }
    case kCommentLabel:
        break;
    case kApplicationLabel:
        in.skip(kApplicationHeader);
        break;
    default:
        return false;
    }
    SkipSubBlocks(in);
    return true;
}

} // namespace

bool SkipSubBlocks(win::ByteReader& in)
{
    for (;;) {
        const BYTE n = in.u8();
        if (!in.ok())
            return false;
        if (n == 0)
            return true;
        in.skip(n);
    }
}

WalkEnd WalkToFirstImage(win::ByteReader& in, WalkRules rules)
{
    // A read past the data fails every later read, so a cut extension ends the walk at the next
    // block byte.
    for (;;) {
        const BYTE b = in.u8();
        if (!in.ok())
            return WalkEnd::NoImage;
        if (b == 0 && rules == WalkRules::Lenient)
            continue;
        if (b == kImageSeparator)
            return WalkEnd::Image;
        if (b != kExtensionIntroducer)
            return WalkEnd::NoImage; // the trailer, or a byte that opens no block
        const BYTE label = in.u8();
        if (rules == WalkRules::Lenient)
            SkipSubBlocks(in);
        else if (!SkipKnownExtension(in, label))
            return WalkEnd::BadExtension;
    }
}

} // namespace gif

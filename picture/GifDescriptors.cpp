/*
 * Reads the screen and image fields through the bounded reader in their stored order, since each
 * read moves the position to the next field.
 */
#include "picture/GifDescriptors.h"

namespace gif {

Screen ReadScreen(std::span<const win::BYTE> data)
{
    win::ByteReader in(data);
    in.skip(kScreenWidthAt);
    Screen s;
    s.width = in.u16();
    s.height = in.u16();
    s.packed = in.u8();
    return s;
}

ImageDescriptor ReadImageDescriptor(win::ByteReader& in)
{
    ImageDescriptor d;
    d.left = in.u16();
    d.top = in.u16();
    d.width = in.u16();
    d.height = in.u16();
    d.packed = in.u8();
    return d;
}

} // namespace gif

#pragma once
// A picture as it travels between members (an avatar or identity picture in an element's
// details, a broadcast's or a game's picture): the encoded bytes, which the library carries as a
// byte block, together with the picture decoded from them when the room view needs it.

#include "lib/tmbl/TmblBuffer.h"
#include "picture/CDib.h"

#include <memory>
#include <string>

class CPictureAttr : public TmblBuffer
{
public:
    // A copy of the bytes; no picture yet.
    CPictureAttr(uint32_t length, const void* bytes);
    ~CPictureAttr() override;

    // Makes the picture from the bytes (BMP or GIF, told apart by their first bytes); bytes that
    // do not decode leave no picture and stay as they are. Bytes of length 0 change nothing;
    // without bytes the picture goes.
    void Decode();
    // Decodes unless a picture is made already, then lets the bytes go: from then on the
    // decoded picture is what the room view draws.
    void DecodeAndReleaseBytes();

    // A new attribute holding the picture encoded as GIF; none when it cannot be encoded.
    static std::unique_ptr<CPictureAttr> FromPicture(CDib& picture);
    // A new attribute holding a BMP file converted to GIF, or a GIF file as it is; none for any
    // other file or one that cannot be read.
    static std::unique_ptr<CPictureAttr> FromFile(const std::string& path);

    CDib* GetPicture() const { return m_picture.get(); }

private:
    std::unique_ptr<CDib> m_picture;
};

/*
 * Keeps encoded bytes and a decoded picture side by side, either of which may be absent. Both
 * factories go through one helper that turns an empty GIF result into a null pointer.
 */
#include "client/room/files/CPictureAttr.h"

#include <vector>

namespace {

std::unique_ptr<CPictureAttr> AttributeOfGifBytes(const std::vector<win::BYTE>& gif)
{
    if (gif.empty())
        return nullptr;
    // The constructor copies the bytes, so the attribute outlives the caller's vector.
    return std::make_unique<CPictureAttr>(uint32_t(gif.size()), gif.data());
}

} // namespace

CPictureAttr::CPictureAttr(uint32_t length, const void* bytes) : TmblBuffer(length, bytes, /*copy=*/true) {}

CPictureAttr::~CPictureAttr()
{
    m_picture.reset();
}

void CPictureAttr::Decode()
{
    if (!data()) {
        m_picture.reset();
        return;
    }
    if (length() == 0)
        return;
    if (!m_picture)
        m_picture = std::make_unique<CDib>();
    if (!m_picture->LoadFromMemory({data(), length()}))
        m_picture.reset();
}

void CPictureAttr::DecodeAndReleaseBytes()
{
    if (!m_picture)
        Decode();
    // Must follow the decoding, which reads these bytes; they go even when decoding failed,
    // leaving no picture either.
    assign(0, nullptr);
}

std::unique_ptr<CPictureAttr> CPictureAttr::FromPicture(CDib& picture)
{
    return AttributeOfGifBytes(picture.EncodeGif());
}

std::unique_ptr<CPictureAttr> CPictureAttr::FromFile(const std::string& path)
{
    CDib reader;
    return AttributeOfGifBytes(reader.LoadFileAsGif(path));
}

/*
 * Encodes a two-colour GIF in memory: giflib passes its encoded bytes to WriteTo, which appends
 * them to the string FramedGif returns.
 */
#include "tests/client/app/endtoend/FramedGif.h"

#include <gif_lib.h>

#include <vector>

namespace firstscreen {
namespace {

int WriteTo(GifFileType* gif, const GifByteType* data, int n)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(n));
    return n;
}

GifColorType GifColour(uint32_t rgb)
{
    return GifColorType{GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
}

} // namespace

std::string FramedGif(const FramedPicture& p)
{
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteTo, &error);
    if (!gif)
        return {};
    EGifSetGifVersion(gif, true);
    GifColorType colours[2] = {GifColour(p.field), GifColour(p.frame)};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    bool ok = EGifPutScreenDesc(gif, p.width, p.height, 1, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(size_t(p.width));
    for (int y = 0; ok && y < p.height; ++y) {
        // The comparison's bool is the palette index: 1 for the frame, 0 for the field. At width
        // 20, x 0 to 3 and 16 to 19 are frame in every row.
        for (int x = 0; x < p.width; ++x)
            line[size_t(x)] = x < kFrame || y < kFrame || x >= p.width - kFrame || y >= p.height - kFrame;
        ok = EGifPutLine(gif, line.data(), p.width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // Closing writes the trailer and releases gif, so it runs even when ok is false, and out is
    // complete only after it.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        return {};
    return out;
}

} // namespace firstscreen

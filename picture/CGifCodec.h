#pragma once
// GIF checking, decoding and encoding. A short-lived object: a loader makes one on the stack for
// one operation and reads its error code afterwards.
//
// Decoding turns the first image of GIF87a/GIF89a data into a packed device-independent bitmap
// (see PackedDib.h): 4 bits per pixel when the image's LZW minimum code size is below 5, else 8.
// Encoding turns a packed bitmap of 4 or 8 bits per pixel into a whole GIF89a file.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class GifReader;
struct GifDecodeTables;
struct GifEncodeTables;

class CGifCodec
{
public:
    // The codec's error codes.
    enum Error : win::DWORD
    {
        GIF_OK = 0,
        GIF_OUT_OF_DATA = 1, // decoding: a read past the data; encoding: output full
        GIF_BAD_CODE = 2,    // a code above the next free one, or a minimum code size outside 1..8
        GIF_END_OF_DATA = 3, // zero-length sub-block or end code: the normal end of image data
        GIF_NO_MEMORY = 4,   // also: a decoded image above the size limit
        GIF_ZERO_SIZE = 5,   // an image (or a picture to encode) of no pixels
        GIF_NOT_GIF = 6,
        GIF_CANNOT_CREATE = 7,
        GIF_CANNOT_ENCODE = 8, // a picture other than 4 or 8 bits per pixel, or whose rows are short
    };

    // The sanitiser's result codes.
    enum Check : int
    {
        CHECK_OK = 0,
        CHECK_TOO_SHORT = 1, // no data, or 24 bytes or less
        CHECK_NOT_GIF = 2,
        CHECK_SCREEN_TOO_LARGE = 3, // logical screen above kMaxScreen in width or height
        CHECK_NO_BLOCKS = 4,        // the data ends at or before the end of the global colour table
        CHECK_NO_BLOCK_FOUND = 5,   // nothing but junk after the global colour table
        CHECK_BAD_EXTENSION = 6,
        CHECK_IMAGE_OUTSIDE = 7,
        CHECK_SHORT_LOCAL_TABLE = 8,
        CHECK_INTERLACED_4_ROWS = 9,
        CHECK_NO_IMAGE = 10,
        CHECK_NO_GLOBAL_TABLE = 11,
    };

    static constexpr unsigned kMaxScreen = 1200;
    static constexpr size_t kMaxImageBytes = 1000000;

    CGifCodec();
    ~CGifCodec();
    CGifCodec(const CGifCodec&) = delete;
    CGifCodec& operator=(const CGifCodec&) = delete;

    // Checks GIF data before it is decoded. tidied receives a copy of the data with any junk
    // between the global colour table and the first block removed; it is meant for decoding
    // only when the answer is CHECK_OK. The data itself is never written.
    int Sanitize(std::span<const win::BYTE> data, std::vector<win::BYTE>& tidied);

    // The first image as a packed bitmap; empty on failure, with the reason in GetError (which
    // stays 0 when the data has no global colour table).
    std::vector<win::BYTE> Decode(std::span<const win::BYTE> data);

    // Width and height of the first image (not of the logical screen); (0, 0) when there is no
    // image, with GIF_NOT_GIF when the data is not a GIF at all.
    win::SIZE GetImageSize(std::span<const win::BYTE> data);

    // A GIF89a file of the packed bitmap; empty on failure.
    std::vector<win::BYTE> Encode(std::span<const win::BYTE> dib);
    // Encodes and writes the file (replacing any old one); 1 on success, else 0.
    int SaveFile(std::span<const win::BYTE> dib, const std::string& fileName);

    win::DWORD GetError() const { return m_error; }

private:
    // The image behind the separator the reader stands on, into out.
    bool DecodeImage(GifReader& in, std::span<const win::BYTE> globalTable, std::vector<win::BYTE>& out);
    bool Fail(win::DWORD error);

    win::DWORD m_error = GIF_OK;
    std::unique_ptr<GifDecodeTables> m_decode;
    std::unique_ptr<GifEncodeTables> m_encode;
};

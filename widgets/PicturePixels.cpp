/*
 * Draws a picture once into a 32-bit bitmap and keeps a copy of its pixels, from which At reads
 * colours and Cut builds new pictures. Neither checks its coordinates, so callers ask Contains,
 * Width and Height first.
 */
#include "widgets/PicturePixels.h"

#include <cstring>

PicturePixels::PicturePixels(CDib& picture)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (picture.IsEmpty() || w <= 0 || h <= 0)
        return;
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height puts the top row first in memory, which is the order At and Cut index by.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = win::BI_RGB;
    void* bits = nullptr;
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HBITMAP bitmap =
        dc ? win::CreateDIBSection(dc, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap && bits) {
        win::HGDIOBJ old = win::SelectObject(dc, bitmap);
        if (picture.Draw(dc, win::RECT{0, 0, w, h})) {
            // The members are set once the drawing has succeeded. After a failure the size stays 0
            // x 0, and Contains is false for every point.
            m_pixels.resize(size_t(w) * size_t(h));
            // Rows of 32-bit pixels need no padding, so the whole block is copied at once.
            std::memcpy(m_pixels.data(), bits, m_pixels.size() * sizeof(uint32_t));
            m_width = w;
            m_height = h;
        }
        win::SelectObject(dc, old);
    }
    if (bitmap)
        win::DeleteObject(bitmap);
    if (dc)
        win::DeleteDC(dc);
}

win::COLORREF PicturePixels::At(int x, int y) const
{
    const uint32_t p = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    // A pixel 0x00112233 has red 0x11, green 0x22 and blue 0x33.
    return win::RGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
}

std::unique_ptr<CDib> PicturePixels::Cut(int x, int y, int side) const
{
    // A packed 24-bit bitmap: header, then bottom-up rows padded to four bytes.
    const size_t stride = (size_t(side) * 3 + 3) & ~size_t(3);
    // Each row is rounded up to a multiple of four: a side of 5 needs 15 bytes and takes 16. The
    // vector starts as zeros, so the padding bytes are 0.
    std::vector<win::BYTE> block(sizeof(win::BITMAPINFOHEADER) + stride * size_t(side));
    win::BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = side;
    header.biHeight = side;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = win::BI_RGB;
    header.biSizeImage = win::DWORD(stride * size_t(side));
    std::memcpy(block.data(), &header, sizeof header);
    for (int row = 0; row < side; ++row) {
        // The top row of the square goes to the end of the block, because a positive biHeight
        // means that rows run from the bottom.
        win::BYTE* out = block.data() + sizeof header + stride * size_t(side - 1 - row);
        const uint32_t* in = m_pixels.data() + size_t(y + row) * size_t(m_width) + size_t(x);
        for (int col = 0; col < side; ++col) {
            // A 24-bit bitmap stores blue, green, red.
            out[3 * col] = win::BYTE(in[col]);
            out[3 * col + 1] = win::BYTE(in[col] >> 8);
            out[3 * col + 2] = win::BYTE(in[col] >> 16);
        }
    }
    auto picture = std::make_unique<CDib>();
    picture->Attach(std::move(block));
    return picture;
}

#pragma once
// The pixels of a picture as it draws, for reading one colour of it and cutting squares out of
// it (the emoticon strip: its transparent colour is one of its pixels, and each emoticon is one
// of its cells).

#include "picture/CDib.h"

#include <cstdint>
#include <memory>
#include <vector>

class PicturePixels
{
public:
    // Draws the picture once; an empty picture has no pixels.
    explicit PicturePixels(CDib& picture);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The colour of a pixel inside the picture.
    win::COLORREF At(int x, int y) const;
    // A new picture of the square of side `side` at (x, y), which lies inside this one.
    std::unique_ptr<CDib> Cut(int x, int y, int side) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels; // 0x00RRGGBB, rows from the top
};

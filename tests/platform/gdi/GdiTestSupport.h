#pragma once
// Small fixtures for drawing tests: memory contexts and pictures written as rows of characters,
// one character per pixel, through a legend of colours.

#include "platform/gdi/WinGdi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace win::test {

using Picture = std::vector<std::string>;

// '.' white, '#' black, 'r' red, 'g' green, 'b' blue, 'y' yellow, 'c' cyan, 'm' magenta,
// 's' silver (192), 'd' dark grey (128), 'l' light (223).
inline const std::map<char, COLORREF>& Legend()
{
    static const std::map<char, COLORREF> legend = {
        {'.', RGB(255, 255, 255)}, {'#', RGB(0, 0, 0)},       {'r', RGB(255, 0, 0)},
        {'g', RGB(0, 255, 0)},     {'b', RGB(0, 0, 255)},     {'y', RGB(255, 255, 0)},
        {'c', RGB(0, 255, 255)},   {'m', RGB(255, 0, 255)},   {'s', RGB(192, 192, 192)},
        {'d', RGB(128, 128, 128)}, {'l', RGB(223, 223, 223)},
    };
    return legend;
}

inline char CharOf(COLORREF c)
{
    for (const auto& [ch, color] : Legend())
        if (color == c)
            return ch;
    return '?';
}

// A memory context holding a bitmap of its own.
class MemDC
{
public:
    MemDC(int width, int height, bool mono = false, COLORREF fill = RGB(255, 255, 255))
        : m_width(width), m_height(height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(m_dc, 1, 1);
        if (!mono) {
            DeleteObject(m_bitmap);
            HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
            m_bitmap = CreateCompatibleBitmap(screen, width, height);
            DeleteDC(screen);
        }
        m_old = SelectObject(m_dc, m_bitmap);
        Fill(fill);
    }
    ~MemDC()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

    operator HDC() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }

    void Fill(COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        RECT r{0, 0, m_width, m_height};
        FillRect(m_dc, &r, b);
        DeleteObject(b);
    }

    // Sets the pixels from a picture (rows may be shorter than the bitmap).
    void Draw(const Picture& rows, int x0 = 0, int y0 = 0)
    {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                SetPixelV(m_dc, x0 + int(x), y0 + int(y), Legend().at(rows[y][x]));
    }

    Picture Read() const { return Read(0, 0, m_width, m_height); }
    Picture Read(int x0, int y0, int w, int h) const
    {
        Picture out;
        for (int y = y0; y < y0 + h; ++y) {
            std::string row;
            for (int x = x0; x < x0 + w; ++x)
                row.push_back(CharOf(GetPixel(m_dc, x, y)));
            out.push_back(row);
        }
        return out;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// A file name of this process in the test's temporary folder.
inline std::string TempPng(const char* name)
{
    return ::testing::TempDir() + name + "-" + std::to_string(getpid()) + ".png";
}

// Prints pictures one row per line so that failures show the image.
inline std::string Show(const Picture& p)
{
    std::string s = "\n";
    for (const auto& r : p)
        s += r + "\n";
    return s;
}

} // namespace win::test

#pragma once
// A strip of 16 x 16 pictures side by side in one bitmap of the resource library, drawn a frame
// at a time: the folder and root pictures of the picture chooser.

#include "platform/gdi/WinGdi.h"

class IconStrip
{
public:
    static constexpr int kSide = 16;
    // Frames of the roots' strip (bitmap 293): every root here is a fixed store.
    static constexpr int kFixedRootFrame = 1;
    // Frames of the folders' strip (bitmap 292).
    static constexpr int kClosedFolderFrame = 0, kOpenFolderFrame = 1;
    static constexpr int kFoldersBitmap = 292, kRootsBitmap = 293;

    // The bitmap is taken from the resource module current at the first drawing: the chooser
    // may be made before the program takes the resource library as its resources.
    explicit IconStrip(int bitmapId) : m_bitmapId(bitmapId) {}
    ~IconStrip();
    IconStrip(const IconStrip&) = delete;
    IconStrip& operator=(const IconStrip&) = delete;

    // Draws the frame with its top left at (x, y); nothing when the bitmap is missing.
    void Draw(win::HDC dc, int frame, int x, int y) const;

private:
    int m_bitmapId;
    mutable win::HBITMAP m_bitmap = nullptr;
};

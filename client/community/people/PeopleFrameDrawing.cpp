/*
 * Paints the page's decoration by copying pieces of two pictures, with no state between calls. The
 * frame is a filled ground, then corners, then edge strips repeated between them.
 */
#include "client/community/people/PeopleFrameDrawing.h"

namespace {

constexpr int kCorner = 13, kEdge = 4, kSideStep = 21, kTopStep = 29, kTile = 26;

void Copy(win::HDC dc, int x, int y, int w, int h, win::HDC source, int sx, int sy)
{
    // Edge loops can reach a last piece of zero or negative size, which is dropped here.
    if (w > 0 && h > 0)
        win::BitBlt(dc, x, y, w, h, source, sx, sy, win::SRCCOPY);
}

} // namespace

void DrawPeopleFrame(win::HDC dc, win::HDC frame, const win::RECT& l)
{
    const int width = l.right - l.left, height = l.bottom - l.top;
    const win::RECT fill{l.left - 5, l.top - 5, l.right + 5, l.bottom + 5};
    win::HBRUSH brush = win::CreateSolidBrush(win::GetPixel(frame, kCorner, kCorner));
    win::FillRect(dc, &fill, brush);
    win::DeleteObject(brush);

    Copy(dc, l.left - 9, l.top - 9, kCorner, kCorner, frame, 0, 0);
    Copy(dc, l.right - 4, l.top - 9, kCorner, kCorner, frame, kCorner, 0);
    Copy(dc, l.left - 9, l.bottom - 4, kCorner, kCorner, frame, 0, kCorner);
    Copy(dc, l.right - 4, l.bottom - 4, kCorner, kCorner, frame, kCorner, kCorner);
    for (int k = 4; k < height; k += kSideStep) {
        // The last piece is cut to end where the bottom corner begins. At height 100, full pieces
        // start at 4, 25, 46 and 67; at 88 the rest is 100 - 88 - 4 = 8, ending at 96.
        const int h = k >= height - 25 ? height - k - 4 : kSideStep;
        Copy(dc, l.left - 9, l.top + k, kEdge, h, frame, 31, 0);
        Copy(dc, l.right + 5, l.top + k, kEdge, h, frame, 27, 0);
    }
    for (int k = 4; k < width; k += kTopStep) {
        const int w = k >= width - 33 ? width - k - 4 : kTopStep;
        Copy(dc, l.left + k, l.top - 9, w, kEdge, frame, 0, 30);
        Copy(dc, l.left + k, l.bottom + 5, w, kEdge, frame, 0, 26);
    }
    Copy(dc, l.right + 8, l.bottom - 4, 1, 1, frame, 0, kCorner);
}

void DrawPeopleStrip(win::HDC dc, win::HDC tile, const win::RECT& client)
{
    for (int x = 0; x < client.right + kTile; x += kTile)
        Copy(dc, x, client.bottom - kTile, kTile, kTile, tile, 0, 0);
}

#include "client/community/seating/SeatMapText.h"

win::HFONT MakeSeatMapFont(const char* face, int height, int weight)
{
    // The family lets a face the platform does not know by name fall to the right substitute.
    const bool serif = std::string(face).find("Times") != std::string::npos;
    return win::CreateFont(height, 0, 0, 0, weight, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEFAULT_PRECIS,
                           win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                           serif ? win::FF_ROMAN : win::FF_SWISS, face);
}

win::HFONT MakeTitleFont(int height, int weight)
{
    if (win::HFONT font = MakeSeatMapFont("Times Roman", height, weight))
        return font;
    return MakeSeatMapFont("Times Roman", 18, 700);
}

void DrawSeatMapText(win::HDC dc, win::HFONT font, int x, int y, const std::string& text, win::COLORREF colour,
                     win::COLORREF background)
{
    win::HGDIOBJ oldFont = font ? win::SelectObject(dc, font) : nullptr;
    const win::COLORREF oldColour = win::SetTextColor(dc, colour);
    int oldMode = 0;
    win::COLORREF oldBack = 0;
    if (background == win::CLR_INVALID) {
        oldMode = win::SetBkMode(dc, win::TRANSPARENT);
    } else {
        oldMode = win::SetBkMode(dc, win::OPAQUE);
        oldBack = win::SetBkColor(dc, background);
    }
    win::TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
    if (background != win::CLR_INVALID)
        win::SetBkColor(dc, oldBack);
    win::SetBkMode(dc, oldMode);
    win::SetTextColor(dc, oldColour);
    if (oldFont)
        win::SelectObject(dc, oldFont);
}

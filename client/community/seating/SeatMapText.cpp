/*
 * Makes the seat map's fonts and draws single lines of text with them. Fonts returned from here
 * belong to the caller, who deletes them after drawing; SeatMapTextScope selects a font and
 * colours for a while and restores the old ones, so the font is free to delete once the scope has
 * ended.
 */
#include "client/community/seating/SeatMapText.h"

#include <algorithm>

win::HFONT MakeSeatMapFont(const char* face, int height, int weight)
{
    // The family lets a face the platform does not know by name fall to the right substitute.
    const bool serif = std::string(face).find("Times") != std::string::npos;
    return win::CreateFont(height, 0, 0, 0, weight, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEFAULT_PRECIS,
                           win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                           serif ? win::FF_ROMAN : win::FF_SWISS, face);
}

win::HFONT MakeFittingSeatMapFont(win::HDC dc, const char* face, int height, int weight,
                                  std::initializer_list<std::string> texts, int width)
{
    constexpr int kSmallest = 8;
    // Tries one height after another. If 14 measures 200 pixels and 13 measures 186 against a
    // width of 177, both are deleted and 12 is tried.
    for (;; --height) {
        win::HFONT font = MakeSeatMapFont(face, height, weight);
        // At height 8 or below the font is returned unmeasured, even if the text is too wide; this
        // also ends the loop.
        if (!font || height <= kSmallest)
            return font;
        win::HGDIOBJ old = win::SelectObject(dc, font);
        int widest = 0;
        for (const std::string& text : texts) {
            win::SIZE size{};
            win::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        // Put back before either exit, since a font still selected must not be deleted.
        win::SelectObject(dc, old);
        if (widest <= width)
            return font;
        win::DeleteObject(font);
    }
}

win::HFONT MakeTitleFont(int height, int weight)
{
    if (win::HFONT font = MakeSeatMapFont("Times Roman", height, weight))
        return font;
    return MakeSeatMapFont("Times Roman", 18, 700);
}

// The initialisers run in the order the members are declared, and the old background colour is
// read before the body can change it.
SeatMapTextScope::SeatMapTextScope(win::HDC dc, win::HFONT font, win::COLORREF colour, win::COLORREF background)
    : m_dc(dc), m_oldFont(font ? win::SelectObject(dc, font) : nullptr), m_oldColour(win::SetTextColor(dc, colour)),
      m_oldBack(win::GetBkColor(dc)),
      m_oldMode(win::SetBkMode(dc, background == win::CLR_INVALID ? win::TRANSPARENT : win::OPAQUE))
{
    if (background != win::CLR_INVALID)
        win::SetBkColor(dc, background);
}

SeatMapTextScope::~SeatMapTextScope()
{
    win::SetBkColor(m_dc, m_oldBack);
    win::SetBkMode(m_dc, m_oldMode);
    win::SetTextColor(m_dc, m_oldColour);
    // Null when no font was given, in which case there is nothing to put back.
    if (m_oldFont)
        win::SelectObject(m_dc, m_oldFont);
}

void DrawSeatMapText(win::HDC dc, win::HFONT font, int x, int y, const std::string& text, win::COLORREF colour,
                     win::COLORREF background)
{
    SeatMapTextScope scope(dc, font, colour, background);
    win::TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

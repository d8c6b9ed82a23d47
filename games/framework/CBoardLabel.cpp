/*
 * Draws one line of text straight into the caller's device context, making the style's font for
 * that one call and putting back each setting it changed. The label holds no GDI object between
 * draws.
 */
#include "games/framework/CBoardLabel.h"

namespace {

struct LabelFont
{
    const char* face;
    int height;
    int width;
    int weight;
};

constexpr LabelFont kFonts[] = {
    {"Courier New", 20, 10, 700},
    {"Arial", 14, 6, 700},
    {"Times New Roman", 20, 8, 0},
};

win::HFONT MakeFont(int style)
{
    // Only 0 to 2 index the table; any other style, -1 or 3 for example, gives null, and Draw then
    // leaves the context's font alone.
    if (style < 0 || size_t(style) >= std::size(kFonts))
        return nullptr;
    const LabelFont& f = kFonts[style];
    return win::CreateFont(f.height, f.width, 0, 0, f.weight, FALSE, FALSE, FALSE, win::ANSI_CHARSET,
                           win::OUT_CHARACTER_PRECIS, win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                           win::FIXED_PITCH, f.face);
}

} // namespace

CBoardLabel::CBoardLabel(int id, int left, int top, int right, int bottom, int style)
    : m_rect(left, top, right, bottom), m_id(id), m_style(style)
{
}

void CBoardLabel::Draw(win::HDC dc, int xOffset, int yOffset) const
{
    const win::HFONT font = MakeFont(m_style);
    const win::HGDIOBJ oldFont = font ? win::SelectObject(dc, font) : nullptr;
    const win::COLORREF oldText = win::SetTextColor(dc, m_textColor);
    const win::COLORREF oldBack = win::SetBkColor(dc, m_background);
    const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
    // The offsets turn board coordinates into the context's own: left 120 with xOffset 100 draws
    // at 20.
    win::ExtTextOut(dc, m_rect.left - xOffset, m_rect.top - yOffset, 0, nullptr, m_text.data(),
                    win::UINT(m_text.size()), nullptr);
    win::SetBkMode(dc, oldMode);
    win::SetBkColor(dc, oldBack);
    win::SetTextColor(dc, oldText);
    // The old font goes back first, because GDI cannot delete a font that is still selected.
    if (font) {
        win::SelectObject(dc, oldFont);
        win::DeleteObject(font);
    }
}

/*
 * Measures text through a private device context that holds the current font, with the font's
 * metrics cached beside it.
 */
#include "widgets/DcTranscriptMetrics.h"

DcTranscriptMetrics::DcTranscriptMetrics() : m_dc(win::CreateCompatibleDC(nullptr))
{
    m_oldFont = win::SelectObject(m_dc, win::GetStockObject(win::SYSTEM_FONT));
    win::GetTextMetrics(m_dc, &m_metrics);
}

DcTranscriptMetrics::~DcTranscriptMetrics()
{
    // The context's first font goes back before the context is deleted.
    win::SelectObject(m_dc, m_oldFont);
    win::DeleteDC(m_dc);
}

void DcTranscriptMetrics::SetFont(win::HFONT font)
{
    win::SelectObject(m_dc, font ? win::HGDIOBJ(font) : win::GetStockObject(win::SYSTEM_FONT));
    // Read again so that the cached width and height match the new font.
    win::GetTextMetrics(m_dc, &m_metrics);
}

int DcTranscriptMetrics::TextWidth(std::string_view text) const
{
    win::SIZE size{};
    win::GetTextExtentPoint32(m_dc, text.data(), int(text.size()), &size);
    return size.cx;
}

#pragma once
// The transcript's font metrics from a font selected into a memory device context of the
// screen, measured with GetTextExtentPoint32 and GetTextMetrics.

#include "platform/gdi/WinGdi.h"
#include "widgets/ITranscriptMetrics.h"

class DcTranscriptMetrics : public ITranscriptMetrics
{
public:
    DcTranscriptMetrics();
    ~DcTranscriptMetrics() override;
    DcTranscriptMetrics(const DcTranscriptMetrics&) = delete;
    DcTranscriptMetrics& operator=(const DcTranscriptMetrics&) = delete;

    // The font to measure with (not owned); null measures with the system font.
    void SetFont(win::HFONT font);

    int TextWidth(std::string_view text) const override;
    int AverageCharWidth() const override { return m_metrics.tmAveCharWidth; }
    int CharHeight() const override { return m_metrics.tmHeight + m_metrics.tmExternalLeading; }

private:
    win::HDC m_dc = nullptr;
    win::HGDIOBJ m_oldFont = nullptr;
    win::TEXTMETRIC m_metrics{};
};

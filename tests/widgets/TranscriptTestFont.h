#pragma once
// A font whose every character (a bad byte counts as one) is 5 pixels wide and 12 high, so the
// transcript's layout can be pinned exactly: the name column is 85 pixels, the indent 18 spaces.

#include "widgets/ITranscriptMetrics.h"
#include "widgets/TranscriptText.h"

class FixedTranscriptFont : public ITranscriptMetrics
{
public:
    static constexpr int kCharWidth = 5;
    int TextWidth(std::string_view text) const override { return int(Utf8CharCount(text)) * kCharWidth; }
    int AverageCharWidth() const override { return kCharWidth; }
    int CharHeight() const override { return 12; }
};

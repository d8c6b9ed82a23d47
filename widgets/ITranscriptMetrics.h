#pragma once
// What the transcript's layout asks of a font: the width of a text and the font's average
// character width and row height. The window answers with the selected font of a device
// context; tests answer with fixed widths, so the layout can be pinned to the pixel.

#include <string_view>

class ITranscriptMetrics
{
public:
    virtual ~ITranscriptMetrics() = default;
    // The extent of the UTF-8 text, in pixels.
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int AverageCharWidth() const = 0;
    // Character height plus external leading.
    virtual int CharHeight() const = 0;
};

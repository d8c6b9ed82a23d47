#pragma once
// Lays the transcript's lines out in rows: the name fitted to a fixed column, the text wrapped
// into the width beside it, emoticon codes replaced by spacers for their pictures (up to a
// maximum per line), and separator rows of dashes around a text. All widths come from the
// metrics interface, so the layout is the same for the window's font and a test font.

#include "widgets/CTranscriptRow.h"
#include "widgets/ITranscriptMetrics.h"

#include <string>
#include <string_view>
#include <vector>

// An emoticon the layout may show: its code and picture number, in the set's order.
struct TranscriptEmoticonCode
{
    std::string code;
    int pictureNumber = 0;
};

// The spacer of an emoticon holds at most this many spaces.
constexpr size_t kMaxEmoticonSpaces = 126;
// The name column is this many average characters wide.
constexpr int kNameColumnChars = 17;

class TranscriptWrapper
{
public:
    explicit TranscriptWrapper(const ITranscriptMetrics& metrics) : m_metrics(&metrics) {}

    void SetMetrics(const ITranscriptMetrics& metrics) { m_metrics = &metrics; }
    const ITranscriptMetrics& Metrics() const { return *m_metrics; }

    // The font changed: name column and indent follow its average width.
    void UpdateFontGeometry();
    // The width of the text beside the name column.
    void SetMessageWidth(int width) { m_messageWidth = width; }
    // Emoticons: none when iconSize or maxPerLine is 0.
    void SetEmoticons(std::vector<TranscriptEmoticonCode> codes, int iconSize, int maxPerLine);

    int NameColumn() const { return m_nameColumn; }
    int MessageWidth() const { return m_messageWidth; }
    const std::string& Indent() const { return m_indent; }
    bool EmoticonsOn() const { return m_iconSize > 0 && m_maxPerLine > 0 && !m_codes.empty(); }

    std::string FitName(std::string_view name) const;
    // The bytes of text that fit the message width, broken at the last fitting space.
    size_t FitText(std::string_view text) const;
    // As FitText, with emoticon codes replaced by spacers first (text is rewritten, the row
    // records the pictures; count is the line's pictures so far).
    size_t FitWithEmoticons(std::string& text, CTranscriptRow& row, int prefixWidth, size_t prefixLength,
                            int& count) const;
    // The rows of one source line.
    std::vector<CTranscriptRow> WrapLine(std::string_view name, std::string_view text, win::COLORREF colour,
                                         int sourceIndex) const;
    // The text of a separator row: dashes, or the text centred between dashes.
    std::string SeparatorText(std::string_view text) const;

private:
    std::string Spacer() const;
    // spacers' positions are counted from spacerBase bytes before the text.
    size_t FitText(std::string_view text, const std::vector<CTranscriptEmoticon>& spacers,
                   size_t spacerBase = 0) const;
    int Width(std::string_view text) const { return m_metrics->TextWidth(text); }

    const ITranscriptMetrics* m_metrics;
    int m_nameColumn = 0;
    int m_messageWidth = 0;
    std::string m_indent;
    std::vector<TranscriptEmoticonCode> m_codes;
    int m_iconSize = 0;
    int m_maxPerLine = 0;
};

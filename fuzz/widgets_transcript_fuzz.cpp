// The transcript's layout under arbitrary names and texts (bad UTF-8, long runs without spaces,
// many emoticon codes) added at random widths and scroll positions, with separators, re-wraps,
// copies of random selections and the export. After every step each row must name an existing
// source line and hold its prefix. Both programs' cleaning rules are run.
#include "widgets/TranscriptExport.h"
#include "widgets/TranscriptModel.h"
#include "widgets/TranscriptSelection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Widths that differ by byte, so that fits and breaks fall in many places.
class UnevenFuzzFont : public ITranscriptMetrics
{
public:
    int TextWidth(std::string_view text) const override
    {
        int width = 0;
        for (unsigned char c : text)
            width += 1 + c % 7;
        return width;
    }
    int AverageCharWidth() const override { return 4; }
    int CharHeight() const override { return 12; }
};

class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_pos < m_size; }
    uint8_t byte() { return more() ? m_data[m_pos++] : 0; }
    std::string text()
    {
        const size_t length = std::min<size_t>(byte(), m_size - m_pos);
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

void CheckRows(const TranscriptModel& model)
{
    for (const CTranscriptRow& row : model.Shown()) {
        if (row.sourceIndex < 0 || size_t(row.sourceIndex) >= model.LineCount() || row.prefixLength > row.text.size())
            std::abort();
        for (const CTranscriptEmoticon& e : row.emoticons)
            if (e.position + e.spaces > row.text.size())
                std::abort();
    }
    if (model.TopRow() < 0 || model.Position() < 0 || model.Position() > model.Maximum())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    UnevenFuzzFont font;
    TranscriptModel model(font);
    model.Wrapper().UpdateFontGeometry();
    model.Wrapper().SetMessageWidth(40 + in.byte());
    model.SetVisibleRows(1 + in.byte() % 8);
    // The buddy list's cleaning (control characters dropped) or the chat pages' (kept).
    model.SetDropControlChars(in.byte() % 2 != 0);
    model.Wrapper().SetEmoticons({{":)", 1}, {":", 2}, {"\xC3\xA9", 3}, {"xx", 4}}, in.byte() % 40, in.byte() % 7);
    while (in.more()) {
        switch (in.byte() % 8) {
        case 0:
        case 1:
        case 2: {
            const std::string name = in.text();
            model.AddLine(name, in.text(), 0, in.byte() % 2 ? "12:00:00" : "");
            break;
        }
        case 3: model.AddSeparator(in.text(), in.byte() % 2); break;
        case 4:
            model.Wrapper().SetMessageWidth(int(in.byte()) - 20);
            model.SetVisibleRows(in.byte() % 9);
            model.Rewrap();
            model.UpdateScrollBar(true);
            break;
        case 5: model.ScrollTo(int(in.byte()) * 4 - 100); break;
        case 6: {
            TranscriptRows& rows = model.Shown();
            if (rows.empty())
                break;
            const TranscriptPoint a{int(in.byte() % rows.size()), in.byte()};
            const TranscriptPoint b{int(in.byte() % rows.size()), in.byte()};
            model.ClearSelection();
            model.SetHasSelection(MarkTranscriptSelection(rows, a, b));
            (void)TranscriptCopyText(rows);
            break;
        }
        default: (void)TranscriptExportBytes(model.Names(), model.Lines()); break;
        }
        CheckRows(model);
    }
    return 0;
}

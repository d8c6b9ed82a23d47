// Transcript rows of any text: the links found in them and what clicking any word opens. Whatever a
// member typed, a click opens only an http or https address or a mail address without "?" (which
// could carry a message body or further recipients).
#include "platform/base/StrCase.h"
#include "platform/shell/Shell.h"
#include "widgets/TranscriptLinks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Widths that cost nothing to measure, so a run's time is the links' own.
class CountingFuzzFont : public ITranscriptMetrics
{
public:
    int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 5; }
    int AverageCharWidth() const override { return 5; }
    int CharHeight() const override { return 12; }
};

void CheckOpened(std::string_view word)
{
    const std::optional<std::string> target = LinkTarget(word);
    if (!target)
        return;
    // Judged as the shell module judges a scheme.
    const std::string_view scheme = win::UrlScheme(*target);
    if (win::EqualsNoCase(scheme, "http") || win::EqualsNoCase(scheme, "https")) {
        if (*target != word)
            __builtin_trap();
        return;
    }
    if (scheme != "mailto" || target->find('?') != std::string::npos || target->substr(7) != word)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte gives the length of the name that starts the row; the wrapper pads a name
    // (or the indent of a later row) with at least one space.
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t nameLength = std::min<size_t>(data[0] % 32, input.size());
    CTranscriptRow row;
    row.text = std::string(input.substr(0, nameLength)) + " " + std::string(input.substr(nameLength));
    row.prefixLength = nameLength + 1;
    const CountingFuzzFont font;
    for (const TranscriptLink& link : FindLinks(font, row)) {
        if (link.offset < row.prefixLength || link.offset + link.length > row.text.size() || link.length == 0)
            __builtin_trap();
        // The underlined word is the one a click on it picks.
        const std::string_view word = std::string_view(row.text).substr(link.offset, link.length);
        if (TranscriptWordAt(row.text, link.offset) != word ||
            TranscriptWordAt(row.text, link.offset + link.length - 1) != word)
            __builtin_trap();
    }
    // Every word a click can pick, underlined or not.
    const std::string_view text = row.text;
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        const std::string_view word = TranscriptWordAt(text, pos);
        CheckOpened(word);
        pos += word.size();
    }
    return 0;
}

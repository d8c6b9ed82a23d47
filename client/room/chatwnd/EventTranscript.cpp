#include "client/room/chatwnd/EventTranscript.h"

#include "client/room/chatwnd/ITranscriptSink.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr char kStageMark = '2';
// The mark and the character after it.
constexpr size_t kMarkLength = 2;

std::string_view TrimLeadingWhiteSpace(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

// The text up to the next line feed; the rest starts after it (empty without one).
std::string_view TakeLine(std::string_view& text)
{
    const size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed);
    text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
    return line;
}

} // namespace

void EventTranscript::Write(uint32_t targetId, std::string_view text, ITranscriptSink& sink)
{
    text = TrimLeadingWhiteSpace(text);
    if (text.empty()) {
        sink.AddSeparator(kEmptyTitle);
        return;
    }
    sink.AddSeparator(kStartTitle);
    while (!text.empty()) {
        const bool stage = text.front() == kStageMark;
        text = TrimLeadingWhiteSpace(text.substr(std::min(kMarkLength, text.size())));
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            break;
        // A name never runs into the next line: a line without a blank has no text and is left out.
        const size_t feed = text.find('\n');
        if (feed < blank) {
            text.remove_prefix(feed + 1);
            continue;
        }
        const std::string speaker(text.substr(0, blank));
        text = TrimLeadingWhiteSpace(text.substr(blank + 1));
        const std::string line(TakeLine(text));
        sink.AddLine(targetId, speaker, stage, line);
    }
    sink.AddSeparator(kEndTitle);
}

// Event transcripts of any shape: separators around the lines, speakers without blanks or line
// feeds, and nothing longer than what came in.
#include "client/room/chatwnd/EventTranscript.h"
#include "client/room/chatwnd/ITranscriptSink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks each line as the transcript writer delivers it and keeps the titles and a byte total,
// which the entry point judges once the write has returned.
struct CheckingSink : ITranscriptSink
{
    void AddSeparator(const std::string& title) override { separators.push_back(title); }
    void AddLine(uint32_t targetId, const std::string& speaker, bool, const std::string& text) override
    {
        // Exactly one title so far means the line falls after the opening title and before the
        // closing one; 7 is the target id handed to Write.
        if (targetId != 7 || speaker.empty() || speaker.find_first_of(" \n") != std::string::npos ||
            text.find('\n') != std::string::npos || separators.size() != 1)
            __builtin_trap();
        // Titles are not counted, as they are fixed texts rather than input.
        bytes += speaker.size() + text.size();
    }
    std::vector<std::string> separators;
    size_t bytes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckingSink sink;
    EventTranscript::Write(7, text, sink);
    const bool empty = sink.separators.size() == 1 && sink.separators[0] == EventTranscript::kEmptyTitle;
    const bool framed = sink.separators.size() == 2 && sink.separators[0] == EventTranscript::kStartTitle &&
                        sink.separators[1] == EventTranscript::kEndTitle;
    // A 10-byte input may yield at most 10 bytes of speakers and texts together.
    if (!(empty || framed) || sink.bytes > size)
        __builtin_trap();
    return 0;
}

#pragma once
// The transcript of a live event as the event service sends it: one line per spoken line, a mark
// (the character "2" for a stage member), one more character, the speaker's name, a blank and the
// text up to the line feed. It is written between the separators "Event Transcript" and "End
// Event Transcript"; an empty one gives the separator "No Transcript for this Event" alone.

#include <cstdint>
#include <string_view>

class ITranscriptSink;

class EventTranscript
{
public:
    static constexpr const char* kStartTitle = "Event Transcript";
    static constexpr const char* kEndTitle = "End Event Transcript";
    static constexpr const char* kEmptyTitle = "No Transcript for this Event";

    // Writes the transcript's lines for the page of targetId.
    static void Write(uint32_t targetId, std::string_view text, ITranscriptSink& sink);
};

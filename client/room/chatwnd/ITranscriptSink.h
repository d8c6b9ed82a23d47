#pragma once
// Where an event transcript is written: the room page's separators (CChatWnd::AddRoomSeparator)
// and the lines of the page the transcript's target names (CChatTabHost::AddImLine).

#include <cstdint>
#include <string>

class ITranscriptSink
{
public:
    virtual ~ITranscriptSink() = default;
    virtual void AddSeparator(const std::string& title) = 0;
    // A line of another member (never the own member); stage marks a stage member's line.
    virtual void AddLine(uint32_t targetId, const std::string& speaker, bool stage,
                         const std::string& text) = 0;
};

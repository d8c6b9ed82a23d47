#pragma once
// What becomes of a chat line the server reflects (the receiving side of the chat input's send
// road): a control block carries no line; a gesture block names a gesture, which the balloon
// plays and whose name the line carries behind its text while gesture sounds are on; while they
// are off the line is not written, and the balloon shows without the gesture. A gesture block
// that does not read is no gesture. The line's other blocks go as they came.

#include <cstdint>
#include <string>

class IChatReceiveSite;
class TmblBuffer;

// The block types the receiving side reads: a gesture's name, and control data (votes, silent
// lines) that is never shown.
constexpr uint8_t kChatGestureBlock = 1;
constexpr uint8_t kChatControlBlock = 4;

// The type of the line's data block; 0 without one.
uint8_t ChatBlockType(const TmblBuffer& data);

class ChatReceiveRoad
{
public:
    explicit ChatReceiveRoad(IChatReceiveSite& site) : m_site(site) {}

    // The speaker's balloon and line; nothing for a line with a control block.
    void Show(const std::string& text, const TmblBuffer& data);

private:
    IChatReceiveSite& m_site;
};

/*
 * Turns one received chat line into calls on its site, with the data block's first byte choosing
 * between dropping it, adding a gesture and showing it plainly.
 */
#include "client/core/place/ChatReceiveRoad.h"

#include "client/core/place/AppendGestureName.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/IChatReceiveSite.h"
#include "lib/tmbl/TmblBuffer.h"

#include <optional>

uint8_t ChatBlockType(const TmblBuffer& data)
{
    // An empty block yields 0, which matches neither block constant, so such a line shows as plain
    // text.
    return data.length() >= 1 ? data.data()[0] : 0;
}

void ChatReceiveRoad::Show(const std::string& text, const TmblBuffer& data)
{
    const uint8_t block = ChatBlockType(data);
    if (block == kChatControlBlock)
        return;
    std::string gesture;
    std::string suffix;
    bool writeLine = true;
    std::string name;
    if (block == kChatGestureBlock && ReadTextBlock(data, name)) {
        if (!m_site.GestureSounds()) {
            writeLine = false;
        } else if (std::optional<std::string> shown = m_site.LoadGesture(name)) {
            // Set only once the gesture has loaded; when LoadGesture returns nothing, balloon and
            // line carry the bare text.
            gesture = name;
            suffix = AppendGestureName(*shown);
        }
    }
    m_site.AddBalloon(text, gesture);
    if (writeLine)
        m_site.ShowChatLine(text + suffix);
}

/*
 * Works out the rectangles of the chat page's parts from the page size and the measured metrics,
 * without touching a window. It goes downwards: the transcript's bottom first, then the chat input
 * under it, then the buttons from the input's edges.
 */
#include "client/room/input/ChatInputLayout.h"

#include <algorithm>

namespace {

win::RECT At(int x, int y, const win::SIZE& size)
{
    return {x, y, x + size.cx, y + size.cy};
}

} // namespace

ChatInputPlaces LayOutChatInput(int width, int height, const ChatInputMetrics& metrics, bool tornOff)
{
    const int m = metrics.margin;
    const int h = metrics.inputHeight;
    const int top = metrics.transcriptTop;
    ChatInputPlaces places;

    // With height 200, margin 5, input height 20 and top 5 the bottom is 170, so the input spans
    // 175 to 195 and leaves one margin below.
    int bottom = height - 3 * m - h + top;
    if (tornOff)
        bottom = std::max(bottom - (metrics.send.cy + m), top + h);
    const int transcriptRight = m + width - 3 * m;
    places.transcript = {m, top, transcriptRight, bottom};
    places.transcriptShown = bottom - top >= metrics.send.cy;

    int inputRight = transcriptRight;
    // Takes off two of the three gaps beside the buttons, so Send ends at width minus one margin.
    if (!tornOff)
        inputRight -= 2 * m + metrics.emoticon.cx + metrics.gesture.cx + metrics.send.cx;
    places.inputShown = height - 2 * m >= h;
    places.input = {m - 1, bottom + m, inputRight, bottom + m + h};

    int x = 0;
    int y = 0;
    if (tornOff) {
        y = places.input.bottom + m;
        places.makeTab = At(m, y, metrics.makeTab);
        x = std::max((width - metrics.send.cx) / 2, metrics.send.cx + 2 * m);
    } else {
        y = (h - metrics.send.cy) / 2 + bottom + m;
        x = inputRight + m;
    }
    places.makeTabShown = tornOff;
    places.emoticon = At(x, y, metrics.emoticon);
    places.gesture = At(places.emoticon.right + m, y, metrics.gesture);
    places.send = At(places.gesture.right + m, y, metrics.send);
    return places;
}

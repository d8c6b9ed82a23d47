/*
 * Wraps the text in one pass, swapping spaces for line feeds in place so that positions stay
 * valid.
 */
#include "client/room/balloons/BalloonText.h"

#include <algorithm>

std::string BreakBalloonText(std::string_view text)
{
    std::string lines(text);
    const size_t target = std::max(lines.size() / 4, kMinBalloonLine);
    size_t lineStart = 0;
    size_t space = std::string::npos; // the last space of the current line
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\n') {
            lineStart = i + 1;
            space = std::string::npos;
            continue;
        }
        if (lines[i] == ' ')
            space = i;
        // 100 bytes give a target of 25. A word longer than that runs on and breaks at the next
        // space.
        if (i + 1 - lineStart >= target && space != std::string::npos) {
            lines[space] = '\n';
            lineStart = space + 1;
            // No space lies between the broken one and i, so the scan need not go back.
            space = std::string::npos;
        }
    }
    return lines;
}

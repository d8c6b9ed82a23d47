/*
 * Computes the positions of a conversation window's parts from its size and metrics, without
 * touching a window. The compact layout fixes the button row at the bottom and fits the transcript
 * above it; the full layout works down from the transcript's top to the input line. Both share the
 * button offsets and the banner rule.
 */
#include "buddylist/messages/ConversationLayout.h"

#include <algorithm>

namespace {

constexpr int kMinLayoutWidth = 320;

void PlaceButtons(ConversationLayout& out, int margin)
{
    for (int i = 0; i < 4; ++i)
        out.buttonX[i] = margin + kConversationButtonOffsets[i];
}

win::RECT Rect(int x, int y, int width, int height)
{
    // A window too small for a part gives it no height rather than a negative one.
    return win::RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

win::RECT BannerRect(const ConversationMetrics& m, int width)
{
    if (m.banner.cx == 0 && m.banner.cy == 0)
        return {};
    // The banner's right edge lies margin - 2 from the window's: with width 400, margin 5 and a
    // banner 100 wide, it runs from 297 to 397.
    return Rect(width - (m.banner.cx + m.margin - 2), m.margin, m.banner.cx, m.banner.cy);
}

} // namespace

int CompactWindowHeight(const ConversationMetrics& m)
{
    return m.transcriptHeight + m.buttonHeight + m.banner.cy + 3 * m.margin + 3 + 50;
}

ConversationLayout CompactConversationLayout(const ConversationMetrics& m, int width, int height)
{
    ConversationLayout out;
    out.buttonRow = height - m.buttonHeight - m.margin;
    PlaceButtons(out, m.margin);
    // The transcript ends margin - 1 above the buttons. With height 300, buttons 24, margin 5 and
    // a banner 60 high, the row is at 271 and the transcript runs from 82 to 267.
    out.transcript = Rect(m.margin, m.banner.cy + 2 * m.margin + 12, width - 2 * m.margin,
                          out.buttonRow - m.banner.cy - 3 * m.margin - 11);
    out.banner = BannerRect(m, width);
    return out;
}

ConversationLayout FullConversationLayout(const ConversationMetrics& m, int transcriptLeft, int width, int height)
{
    // The banner uses this width and the transcript uses w, so at a width of 200 the banner is
    // placed as if for 320 while the transcript still narrows.
    const int layoutWidth = std::max(width, kMinLayoutWidth);
    const int layoutHeight = std::max(height, 3 * m.banner.cy);
    const int w = std::max(width, 73);
    ConversationLayout out;
    out.transcript = Rect(transcriptLeft, m.transcriptTop, w - 2 * m.margin,
                          layoutHeight - 99 - m.banner.cy - 4 * m.margin);
    // The input line reaches 2 past the transcript on each side, hence the 4 added to its width.
    out.input = Rect(out.transcript.left - 2, out.transcript.bottom + m.margin,
                     out.transcript.right - out.transcript.left + 4, 68 - m.margin);
    out.banner = BannerRect(m, layoutWidth);
    out.buttonRow = layoutHeight - m.buttonHeight - m.margin + 3;
    PlaceButtons(out, m.margin);
    return out;
}

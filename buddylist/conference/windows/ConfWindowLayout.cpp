/*
 * Computes every position in a conference window from its size, banner and send button, without
 * touching a window. The transcript is sized first; the input box hangs below it and the list's
 * height follows from it.
 */
#include "buddylist/conference/windows/ConfWindowLayout.h"

ConfWindowLayout LayOutConfWindow(const ConfWindowLayoutInput& in)
{
    using namespace confwindow;
    const int m = kMargin;
    const int w = in.width, h = in.height;
    const int bannerH = in.banner.cy;
    ConfWindowLayout out;

    const int transcriptTop = bannerH + 3 * m + 10;
    const int transcriptWidth = w - kListColumn - 3 * m - 2;
    // The banner height is added to the top and taken off here, so it cancels out: the input box
    // ends m - 3 above the button row whatever the banner.
    const int transcriptHeight = h - in.sendHeight - 73 - bannerH - 5 * m - 7;
    out.transcript = {in.transcriptLeft, transcriptTop, in.transcriptLeft + transcriptWidth,
                      transcriptTop + transcriptHeight};

    const int inputLeft = in.transcriptLeft - 2;
    const int inputTop = out.transcript.bottom + m;
    out.input = {inputLeft, inputTop, inputLeft + transcriptWidth + 4, inputTop + 73 - m};

    const int listLeft = w - kListColumn - m;
    const int listHeight = bannerH + (73 - m) + transcriptHeight;
    out.list = {listLeft, 20, listLeft + 102, 20 + listHeight};
    out.labelX = listLeft;

    if (in.banner.cx > 0 || bannerH > 0) {
        // The banner's right edge stays one margin left of the list, so a wider banner grows
        // leftwards.
        const int bannerLeft = listLeft - in.banner.cx - m;
        out.banner = {bannerLeft, m, bannerLeft + in.banner.cx, m + bannerH};
    }

    out.buttonRow = h - in.sendHeight - m;
    out.closeX = m;
    out.sendX = m + 53;
    out.inviteX = listLeft;
    return out;
}

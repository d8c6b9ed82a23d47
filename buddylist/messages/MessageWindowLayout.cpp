/*
 * Computes the places from the top down: each part starts from the edges of the one before it.
 */
#include "buddylist/messages/MessageWindowLayout.h"

MessageWindowLayout LayOutMessageWindow(const MessageWindowLayoutInput& in)
{
    MessageWindowLayout out;
    const int m = in.transcript.left;
    win::RECT& t = out.transcript;
    t.left = in.transcript.left;
    t.top = in.transcript.top;
    t.right = t.left + in.width - 2 * m;
    // Three margins: above, between and below. With height 300, input 20 and margin 10 the
    // transcript gets 250.
    t.bottom = t.top + in.height - in.inputHeight - 3 * m;
    const int transcriptHeight = t.bottom - t.top;
    out.transcriptShown = transcriptHeight >= 0 && transcriptHeight >= in.sendButton.cy;

    const int inputRight = t.right - (in.sendButton.cx + m);
    out.inputShown = in.height - 2 * m >= in.inputHeight;
    out.input = win::RECT{t.left - 1, t.bottom + m, inputRight, t.bottom + m + in.inputHeight};

    // Centred on the input line; a button 24 high beside an input of 20 starts 2 pixels above it.
    out.sendButton = win::POINT{inputRight + m + 2, t.bottom + m + (in.inputHeight - in.sendButton.cy) / 2};
    return out;
}

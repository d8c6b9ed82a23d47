#pragma once
// Where the chat-room window puts its transcript, input line and Send button when its client
// area changes: the transcript keeps its top left corner and the margin m (its left edge) on
// every side; the input line and Send button sit under it.

#include "platform/base/WinTypes.h"

struct MessageWindowLayoutInput
{
    int width = 0;  // client area
    int height = 0;
    win::RECT transcript{}; // now, in client coordinates
    int inputHeight = 0;
    win::SIZE sendButton{};
};

struct MessageWindowLayout
{
    win::RECT transcript{}; // left and top unchanged
    bool transcriptShown = false;
    win::RECT input{};
    bool inputShown = false; // the Send button is shown with the input line
    win::POINT sendButton{}; // the button's new top left corner; it keeps its size
};

MessageWindowLayout LayOutMessageWindow(const MessageWindowLayoutInput& in);

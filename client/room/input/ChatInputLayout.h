#pragma once
// Where the input page puts its transcript, its chat input and its buttons for a page size
// (CChatInputPage::MoveToRect). Docked, the buttons stand right of the chat input; torn off, they
// make a row below it beginning with Make Tab. Parts that do not fit are hidden.

#include "platform/base/WinTypes.h"

struct ChatInputMetrics
{
    // The transcript's left edge and top in page client coordinates (the left edge is the
    // margin between all parts).
    int margin = 0;
    int transcriptTop = 0;
    int inputHeight = 0;
    // The buttons keep their own sizes.
    win::SIZE emoticon{};
    win::SIZE gesture{};
    win::SIZE send{};
    win::SIZE makeTab{};
};

struct ChatInputPlaces
{
    bool transcriptShown = false;
    // Only its width and height are applied; its position stays.
    win::RECT transcript{};
    // The chat input and the Send, gesture and emoticon buttons are shown or hidden together.
    bool inputShown = false;
    win::RECT input{};
    win::RECT emoticon{};
    win::RECT gesture{};
    win::RECT send{};
    // Make Tab shows (and is enabled) only while the page is torn off.
    bool makeTabShown = false;
    win::RECT makeTab{};
};

ChatInputPlaces LayOutChatInput(int width, int height, const ChatInputMetrics& metrics, bool tornOff);

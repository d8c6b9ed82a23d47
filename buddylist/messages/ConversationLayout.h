#pragma once
// Where the conversation window puts its parts: the compact form it opens in (the line that
// arrived and the buttons Cancel, Conference, Add and Respond) and the full form after Respond
// (with the input line and Send). Pixel rectangles in client coordinates.

#include "platform/base/WinTypes.h"

struct ConversationMetrics
{
    // The transcript's left edge: the margin everything keeps.
    int margin = 0;
    // The transcript's top and height as they stand (the template's before the first layout).
    int transcriptTop = 0;
    int transcriptHeight = 0;
    // The Cancel button's height: the button row's.
    int buttonHeight = 0;
    win::SIZE banner{0, 0};
};

struct ConversationLayout
{
    win::RECT transcript{};
    // Only in the full form.
    win::RECT input{};
    // Only with a banner.
    win::RECT banner{};
    int buttonRow = 0;
    // Cancel, Conference, Add, then Respond (compact) or Send (full).
    int buttonX[4]{};
};

// The buttons' left edges after the margin.
constexpr int kConversationButtonOffsets[4] = {0, 62, 151, 281};
// The window's width in the compact form, and the height it adds to its parts.
constexpr int kCompactWidth = 370;
// The full form's width after Respond and the window's smallest tracking size.
constexpr int kRespondedWidth = 372;
constexpr int kMinTrackWidth = 372, kMinTrackHeight = 261;

// The compact window's height for the transcript's present height.
int CompactWindowHeight(const ConversationMetrics& m);
// The compact form for the client size the window got.
ConversationLayout CompactConversationLayout(const ConversationMetrics& m, int width, int height);
// The full form for a client size; never smaller than 320 wide and three banners high, and the
// transcript's left and top stay where they are.
ConversationLayout FullConversationLayout(const ConversationMetrics& m, int transcriptLeft, int width, int height);

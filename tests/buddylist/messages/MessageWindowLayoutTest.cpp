// The chat-room window's layout rule: the transcript keeps its margin on every side, the input
// line and Send button sit under it, and parts that no longer fit are hidden.

#include "buddylist/messages/MessageWindowLayout.h"

#include <gtest/gtest.h>

namespace {

// Worked from the bottom up for a height of 100: the input line ends at 100 - 5 = 95, starts at 95
// - 24 = 71, and the transcript ends one margin above it at 66. A button 21 high is centred by (24
// - 21) / 2 = 1, so it sits at 72. The transcript is hidden once it is lower than the button, 23
// against 24 at height 62, and the input line once its top would rise above the margin, 4 against
// 5 at height 33.
TEST(MessageWindowLayout, PlacesAndHidesByTheClientSize)
{
    struct Case
    {
        const char* what;
        int width, height;
        win::SIZE button;
        win::RECT transcript;
        bool transcriptShown;
        win::RECT input;
        bool inputShown;
        win::POINT send;
    };
    // Transcript at (5, 5), so the margin is 5; the input line is 24 high.
    const Case cases[] = {
        {"roomy", 320, 100, {53, 24}, {5, 5, 315, 66}, true, {4, 71, 257, 95}, true, {264, 71}},
        {"button lower than the input is centred on it", 320, 100, {53, 21}, {5, 5, 315, 66}, true,
         {4, 71, 257, 95}, true, {264, 72}},
        {"transcript lower than the button", 320, 62, {53, 24}, {5, 5, 315, 28}, false, {4, 33, 257, 57}, true,
         {264, 33}},
        {"transcript just as high as the button", 320, 63, {53, 24}, {5, 5, 315, 29}, true, {4, 34, 257, 58},
         true, {264, 34}},
        {"input just fits", 320, 34, {53, 24}, {5, 5, 315, 0}, false, {4, 5, 257, 29}, true, {264, 5}},
        {"input higher than what is left", 320, 33, {53, 24}, {5, 5, 315, -1}, false, {4, 4, 257, 28}, false,
         {264, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageWindowLayoutInput in;
        in.width = c.width;
        in.height = c.height;
        // Only the corner (5, 5) carries over to the result; the right and bottom edges are worked
        // out anew from the client size.
        in.transcript = win::RECT{5, 5, 200, 50};
        in.inputHeight = 24;
        in.sendButton = c.button;
        const MessageWindowLayout out = LayOutMessageWindow(in);
        EXPECT_EQ(out.transcript.left, c.transcript.left);
        EXPECT_EQ(out.transcript.top, c.transcript.top);
        EXPECT_EQ(out.transcript.right, c.transcript.right);
        EXPECT_EQ(out.transcript.bottom, c.transcript.bottom);
        EXPECT_EQ(out.transcriptShown, c.transcriptShown);
        EXPECT_EQ(out.inputShown, c.inputShown);
        // For a hidden input line only the flag counts, so its rectangle is not compared.
        if (c.inputShown) {
            EXPECT_EQ(out.input.left, c.input.left);
            EXPECT_EQ(out.input.top, c.input.top);
            EXPECT_EQ(out.input.right, c.input.right);
            EXPECT_EQ(out.input.bottom, c.input.bottom);
        }
        EXPECT_EQ(out.sendButton.x, c.send.x);
        EXPECT_EQ(out.sendButton.y, c.send.y);
    }
}

} // namespace

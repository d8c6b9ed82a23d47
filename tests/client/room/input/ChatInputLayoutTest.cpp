// Where the input page's parts go, docked and torn off, at a roomy and a cramped size.

#include "client/room/input/ChatInputLayout.h"
#include "tests/client/room/input/RectText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using inputtest::Text;

// Feeds LayOutChatInput fixed metrics and compares its rectangles, written as
// left,top,right,bottom, with literal places. Docked, the parts are placed from the bottom and
// right edges: at 400x150 Send ends at 400 - 4 = 396 and starts at 348, and the input ends at 150
// - 4 = 146. Torn off, the buttons start at (400 - 48) / 2 = 176, half of what Send's width
// leaves, but never before 4 + 48 + 4 = 56.
TEST(ChatInputLayoutTest, PlacesForEachSizeAndMode)
{
    ChatInputMetrics metrics;
    metrics.margin = 4;
    metrics.transcriptTop = 4;
    metrics.inputHeight = 20;
    metrics.emoticon = {30, 22};
    metrics.gesture = {54, 22};
    metrics.send = {48, 22};
    metrics.makeTab = {60, 22};
    struct Case
    {
        const char* what;
        int width, height;
        bool tornOff;
        bool transcriptShown;
        const char* transcript;
        bool inputShown;
        const char* input;
        const char* emoticon;
        const char* gesture;
        const char* send;
        const char* makeTab; // null while docked: hidden
    };
    // In the cramped torn-off case a button row ending at 60 - 4 = 56 would leave the transcript 2
    // pixels. It keeps 20 instead, which pushes the input down to 28 and the row to 52.
    const Case cases[] = {
        {"docked, roomy: buttons right of the input, centred on it", 400, 150, false, true, "4,4,392,122",
         true, "3,126,252,146", "256,125,286,147", "290,125,344,147", "348,125,396,147", nullptr},
        {"docked, too low for the transcript", 300, 50, false, false, "4,4,292,22", true, "3,26,152,46",
         "156,25,186,47", "190,25,244,47", "248,25,296,47", nullptr},
        {"docked, too low for the input as well", 300, 25, false, false, "4,4,292,-3", false, "3,1,152,21",
         "156,0,186,22", "190,0,244,22", "248,0,296,22", nullptr},
        {"torn off, roomy: a row below the input from Make Tab", 400, 150, true, true, "4,4,392,96", true,
         "3,100,392,120", "176,124,206,146", "210,124,264,146", "268,124,316,146", "4,124,64,146"},
        {"torn off, cramped: the transcript keeps one input height", 300, 60, true, false, "4,4,292,24", true,
         "3,28,292,48", "126,52,156,74", "160,52,214,74", "218,52,266,74", "4,52,64,74"},
        {"torn off, narrow: the buttons start after Send's width", 80, 150, true, true, "4,4,72,96", true,
         "3,100,72,120", "56,124,86,146", "90,124,144,146", "148,124,196,146", "4,124,64,146"},
    };
    for (const auto& c : cases) {
        const ChatInputPlaces p = LayOutChatInput(c.width, c.height, metrics, c.tornOff);
        EXPECT_EQ(p.transcriptShown, c.transcriptShown) << c.what;
        // Rectangles are compared even for hidden parts, so 4,4,292,-3 with its bottom above its
        // top is an expected result; the shown flag has to be read first.
        EXPECT_EQ(Text(p.transcript), c.transcript) << c.what;
        EXPECT_EQ(p.inputShown, c.inputShown) << c.what;
        EXPECT_EQ(Text(p.input), c.input) << c.what;
        EXPECT_EQ(Text(p.emoticon), c.emoticon) << c.what;
        EXPECT_EQ(Text(p.gesture), c.gesture) << c.what;
        EXPECT_EQ(Text(p.send), c.send) << c.what;
        EXPECT_EQ(p.makeTabShown, c.makeTab != nullptr) << c.what;
        if (c.makeTab) {
            EXPECT_EQ(Text(p.makeTab), c.makeTab) << c.what;
        }
    }
}

} // namespace

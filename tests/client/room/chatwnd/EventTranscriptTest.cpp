// The event transcript as the event service sends it, written between its separators.

#include "client/room/chatwnd/EventTranscript.h"
#include "client/room/chatwnd/ITranscriptSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace transcripttest {
namespace {

struct RecordingSink : ITranscriptSink
{
    void AddSeparator(const std::string& title) override { written.push_back("-- " + title); }
    void AddLine(uint32_t targetId, const std::string& speaker, bool stage, const std::string& text) override
    {
        written.push_back(std::to_string(targetId) + (stage ? " stage " : " ") + speaker + ": " + text);
    }
    std::vector<std::string> written;
};

std::vector<std::string> Write(const std::string& text)
{
    RecordingSink sink;
    EventTranscript::Write(321, text, sink);
    return sink.written;
}

TEST(EventTranscriptTest, FixtureTranscriptGivesItsLinesWithStageFlags)
{
    const std::string fixture = "  \r\n"
                                "2:Host   Welcome to the show!\n"
                                "1:Ann What time is it?\n"
                                "2 Guest\t It is  late.\n"
                                "1:Bob   \n"
                                "2:Host Good night";
    EXPECT_EQ(Write(fixture), (std::vector<std::string>{
                                  "-- Event Transcript",
                                  "321 stage Host: Welcome to the show!",
                                  "321 Ann: What time is it?",
                                  "321 stage Guest\t: It is  late.",
                                  // A name followed by blanks alone takes the next line as its text.
                                  "321 Bob: 2:Host Good night",
                                  "-- End Event Transcript",
                              }));
}

TEST(EventTranscriptTest, EdgesOfTheText)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"", {"-- No Transcript for this Event"}},
        {" \t\r\n ", {"-- No Transcript for this Event"}},
        // Too short for a mark, or no blank after the name: the lines end there.
        {"2", {"-- Event Transcript", "-- End Event Transcript"}},
        {"1:Ann", {"-- Event Transcript", "-- End Event Transcript"}},
        {"2:Ann hi\n1:Bob", {"-- Event Transcript", "321 stage Ann: hi", "-- End Event Transcript"}},
        // A name never runs into the next line: a line without a blank is left out.
        {"1:Ann\n2:Bob hello\n", {"-- Event Transcript", "321 stage Bob: hello", "-- End Event Transcript"}},
        {"3:Ann a\r\n", {"-- Event Transcript", "321 Ann: a\r", "-- End Event Transcript"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.text), c.written) << c.text;
    // Bytes after a zero byte are text like any other.
    EXPECT_EQ(Write(std::string("1:A b\0c\n1:D e", 13)),
              (std::vector<std::string>{"-- Event Transcript", std::string("321 A: b\0c", 10), "321 D: e",
                                        "-- End Event Transcript"}));
}

} // namespace
} // namespace transcripttest

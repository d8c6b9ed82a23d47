// The transcript's binary file: its bytes pinned, a fixture read, malformed files refused, and
// the file replaced whole.

#include "buddylist/messages/TranscriptBinaryFile.h"

#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Bytes = std::string;

// Views the bytes of a string without copying them, so the string must outlive the span. The cast
// is needed because the reader takes unsigned bytes while the fixtures are written as char
// strings.
std::span<const win::BYTE> Span(const Bytes& b)
{
    return {reinterpret_cast<const win::BYTE*>(b.data()), b.size()};
}

// Two messages, written out field by field: "Ann" "hi" in (0, 0, 198), "Bo" "" in black.
const Bytes kTwoMessages = Bytes("\x27\x00\x00\x00" // file length 39
                                 "\x02\x00\x00\x00" // count
                                 "\x03\x00\x00\x00"
                                 "Ann"
                                 "\x02\x00\x00\x00"
                                 "hi"
                                 "\x00\x00\xc6\x00" // RGB(0, 0, 198)
                                 "\x02\x00\x00\x00"
                                 "Bo"
                                 "\x00\x00\x00\x00"
                                 "\x00\x00\x00\x00",
                                 39);

// The same two messages as values. The colour 0xc60000 keeps red in its lowest byte, so stored
// little-endian it becomes 00 00 c6 00, which is blue 198.
const std::vector<TranscriptMessage> kTwo = {{"Ann", "hi", 0xc60000}, {"Bo", "", 0}};

TEST(TranscriptBinaryFile, WritesTheFieldsInOrderWithTheLengthFirst)
{
    EXPECT_EQ(TranscriptBinaryBytes(kTwo), kTwoMessages);
}

TEST(TranscriptBinaryFile, ReadsAFixtureAndAnEmptyFile)
{
    EXPECT_EQ(ReadTranscriptBinary(Span(kTwoMessages)), kTwo);
    // Zero bytes count as a transcript with no messages, not as a malformed file, so the result
    // must hold a value, and that value must be empty.
    const auto none = ReadTranscriptBinary({});
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST(TranscriptBinaryFile, RefusesFilesWhoseLengthsDoNotHold)
{
    // Overwrites one field in a copy of the good file, keeping its 39 bytes so that only this
    // field is wrong. The offsets are 0 for the file length, 4 for the count, 8 for the first
    // name's length and 15 for the first text's length (8 + 4 + 3).
    auto with = [](size_t at, Bytes field) {
        Bytes b = kTwoMessages;
        b.replace(at, field.size(), field);
        return b;
    };
    struct Case
    {
        const char* what;
        Bytes file;
    };
    // Each case breaks one rule. 0x25 claims 37 bytes where 39 stand; the 12-byte file states its
    // own length correctly but promises a 3-byte name that never comes; a count of 3 finds no
    // bytes after the second message; a count of 1 stops at offset 25 and leaves 14 bytes over.
    const Case cases[] = {
        {"shorter than the length field", Bytes("\x03\x00\x00", 3)},
        {"first field is not the file's length", with(0, Bytes("\x25\x00\x00\x00", 4))},
        {"cut behind a length field", Bytes("\x0c\x00\x00\x00\x01\x00\x00\x00\x03\x00\x00\x00", 12)},
        {"name runs past the end", with(8, Bytes("\xff\xff\xff\x7f", 4))},
        {"text runs past the end", with(15, Bytes("\x40\x00\x00\x00", 4))},
        {"count cannot fit in the bytes", with(4, Bytes("\xff\xff\xff\xff", 4))},
        {"count one too many", with(4, Bytes("\x03\x00\x00\x00", 4))},
        {"bytes left behind the last message", with(4, Bytes("\x01\x00\x00\x00", 4))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadTranscriptBinary(Span(c.file)).has_value()) << c.what;
}

TEST(TranscriptBinaryFile, SavesWholeAndLoadsBack)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("transcript-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "chat.bin").string();

    EXPECT_EQ(SaveTranscriptBinary(path, {}), TranscriptFileResult::NothingToSave);
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_EQ(SaveTranscriptBinary(path, kTwo), TranscriptFileResult::Saved);
    // The raw bytes are compared as well as the loaded messages, since a writer and reader sharing
    // the same mistake would still agree with each other.
    std::string written;
    ASSERT_TRUE(win::files::ReadFile(path, written));
    EXPECT_EQ(written, kTwoMessages);
    EXPECT_EQ(LoadTranscriptBinary(path), kTwo);

    // A longer transcript replaced by a shorter one leaves no tail of the old file.
    ASSERT_EQ(SaveTranscriptBinary(path, {{"Ann", "x", 0}}), TranscriptFileResult::Saved);
    // This file needs only 24 bytes (8 + 7 + 5 + 4) against the 39 before it.
    EXPECT_EQ(LoadTranscriptBinary(path), (std::vector<TranscriptMessage>{{"Ann", "x", 0}}));

    // Makes the replacing step report failure. The hook is set outside any object, so it is taken
    // off again right after the one save that should fail.
    win::files::SetReplaceFailureHook([](const std::string&) { return true; });
    EXPECT_EQ(SaveTranscriptBinary(path, kTwo), TranscriptFileResult::WriteFailed);
    win::files::SetReplaceFailureHook(nullptr);
    EXPECT_EQ(LoadTranscriptBinary(path), (std::vector<TranscriptMessage>{{"Ann", "x", 0}}))
        << "a failed save leaves the old file";

    // A missing file gives no value, unlike empty content, which reads as an empty transcript.
    EXPECT_FALSE(LoadTranscriptBinary((folder / "missing.bin").string()).has_value());
    std::filesystem::remove_all(folder);
}

} // namespace

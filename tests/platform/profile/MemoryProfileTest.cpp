/*
 * Checks that a text registered under a file name answers the profile read calls in place of a
 * file. A MemoryProfile takes effect when constructed and ends with its scope, so the tests keep
 * the object alive around the reads and pass its name as the file argument. Reads must agree with
 * those of a real file holding the same text, while writes to the name are refused and nothing
 * reaches the disk.
 */
#include "platform/profile/MemoryProfile.h"

#include "platform/profile/Profile.h"

#include "ProfileFixture.h"

#include <functional>
#include <string>

namespace win::testing {
namespace {

using namespace std::string_literals;
using profile::MemoryProfile;

// The bytes a string read wrote, up to and including the NUL that ends the text or the list.
std::string Text(LPCSTR section, LPCSTR key, LPCSTR def, DWORD size, LPCSTR file)
{
    // The filler is not NUL, so a terminator the call failed to write shows up in the comparison.
    // For a list the returned count covers the NUL after each name but not the closing one:
    // "Main\0Other\0" counts 11, and n + 1 takes in the twelfth byte.
    std::string buf(size, '\x7F');
    const DWORD n = GetPrivateProfileString(section, key, def, buf.data(), size, file);
    return buf.substr(0, n + 1);
}

std::string Lines(LPCSTR section, LPCSTR file)
{
    std::string buf(256, '\x7F');
    const DWORD n = GetPrivateProfileSection(section, buf.data(), DWORD(buf.size()), file);
    return buf.substr(0, n + 1);
}

std::string Number(LPCSTR section, LPCSTR key, INT def, LPCSTR file)
{
    // The call returns an unsigned value, so -7 is only recognisable after the cast. Text as the
    // result lets numbers share one table with the string reads.
    return std::to_string(static_cast<int>(GetPrivateProfileInt(section, key, def, file)));
}

using MemoryProfileTest = ProfileFixture;

TEST_F(MemoryProfileTest, ReadsAnswerAsTheSameTextInAFileDoes)
{
    const std::string text = "[ Main ]\r\n"
                             "  Name =  \"  quoted  \"  \r\n"
                             "Count=12abc\r\n"
                             "Negative= -7\r\n"
                             "name=second\r\n"
                             "; Comment=1\r\n"
                             "bare\r\n"
                             "[Other]\r\n"
                             "x=1\r\n"
                             "[main]\r\n"
                             "Hidden=yes\r\n";
    // The same bytes go to a real file and to the memory text, so one expected value serves both
    // and any difference in parsing shows.
    writeFile("file.ini", text);
    const MemoryProfile memory("memory.ini", text);

    struct Read
    {
        const char* what;
        std::function<std::string(LPCSTR file)> read;
        std::string expected;
    };
    // The s suffix keeps the NULs inside the literals; a plain C string would end at the first
    // one. The comment line and the second name= do not appear among the keys, and Hidden is out
    // of reach in the second [main].
    const Read reads[] = {
        {"value", [](LPCSTR f) { return Text("Main", "Name", "", 64, f); }, "  quoted  \0"s},
        {"names without case", [](LPCSTR f) { return Text(" MAIN ", "name", "", 64, f); }, "  quoted  \0"s},
        {"missing key", [](LPCSTR f) { return Text("Main", "Missing", "dflt \t", 64, f); }, "dflt\0"s},
        {"second section of a name", [](LPCSTR f) { return Text("Main", "Hidden", "no", 64, f); }, "no\0"s},
        {"key names", [](LPCSTR f) { return Text("Main", nullptr, "", 64, f); },
         "Name\0Count\0Negative\0bare\0\0"s},
        {"section names", [](LPCSTR f) { return Text(nullptr, nullptr, "", 64, f); }, "Main\0Other\0\0"s},
        {"section lines", [](LPCSTR f) { return Lines("main", f); },
         "Name=\"  quoted  \"\0Count=12abc\0Negative=-7\0bare=\0\0"s},
        {"number", [](LPCSTR f) { return Number("Main", "Count", 5, f); }, "12"},
        {"negative number", [](LPCSTR f) { return Number("Main", "Negative", 5, f); }, "-7"},
        {"missing number", [](LPCSTR f) { return Number("Other", "y", 5, f); }, "5"},
    };
    for (const Read& r : reads) {
        EXPECT_EQ(r.read("file.ini"), r.expected) << r.what << " (file)";
        EXPECT_EQ(r.read("memory.ini"), r.expected) << r.what << " (memory)";
    }
    EXPECT_FALSE(exists("memory.ini"));
}

TEST_F(MemoryProfileTest, StandsInForTheFileOfItsExactNameWhileItLives)
{
    writeFile("test.ini", "[S]\nk=file\n");
    const auto read = [](LPCSTR file) { return Text("S", "k", "none", 64, file); };
    {
        // The inner scope decides when the text stops answering: once memory is destroyed, the
        // same name reads the file again, which was there all along.
        const MemoryProfile memory("test.ini", "[S]\nk=memory\n");
        EXPECT_EQ(read("test.ini"), "memory\0"s);
        EXPECT_EQ(read("TEST.INI"), "file\0"s) << "a file is found without case, the text only by its name";
        EXPECT_EQ(read(path("test.ini").c_str()), "file\0"s) << "nor by the path the name maps to";
    }
    EXPECT_EQ(read("test.ini"), "file\0"s);
}

TEST_F(MemoryProfileTest, NewTextReplacesTheOldForEveryRead)
{
    MemoryProfile memory("memory.ini", "[S]\nk=first\nold=1\n[T]\nx=1\n");
    // Section T and the key old exist only in the first text, so finding either afterwards would
    // mean that the texts were merged.
    memory.SetText("[S]\nk=second\n");
    EXPECT_EQ(Text("S", "k", "", 64, "memory.ini"), "second\0"s);
    EXPECT_EQ(Text("S", "old", "none", 64, "memory.ini"), "none\0"s);
    EXPECT_EQ(Text(nullptr, nullptr, "", 64, "memory.ini"), "S\0\0"s);
    EXPECT_FALSE(exists("memory.ini"));
}

TEST_F(MemoryProfileTest, WritesAreRefusedAndChangeNeitherTheTextNorAFile)
{
    const MemoryProfile memory("memory.ini", "[S]\nk=v\n");
    struct Write
    {
        const char* what;
        LPCSTR section;
        LPCSTR key;
        LPCSTR value;
    };
    // The null arguments select the operation: a null value deletes the key, a null key deletes
    // the section, and all three null ask for a flush. Even the flush is refused, though it would
    // change nothing.
    const Write writes[] = {
        {"change", "S", "k", "changed"},      {"new key", "S", "n", "1"},
        {"delete key", "S", "k", nullptr},    {"delete section", "S", nullptr, nullptr},
        {"flush", nullptr, nullptr, nullptr},
    };
    for (const Write& w : writes) {
        // Resetting the error before each write keeps the code left by the previous one from
        // passing as this one's.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(WritePrivateProfileString(w.section, w.key, w.value, "memory.ini")) << w.what;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << w.what;
    }
    // The key list shows that n was not added and k not deleted; the value read after it shows
    // that k was not changed.
    EXPECT_EQ(Text("S", nullptr, "", 64, "memory.ini"), "k\0\0"s);
    EXPECT_EQ(Text("S", "k", "", 64, "memory.ini"), "v\0"s);
    EXPECT_FALSE(exists("memory.ini"));
}

} // namespace
} // namespace win::testing

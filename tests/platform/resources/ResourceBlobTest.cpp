// The blob layout, pinned by bytes written from its table, and blobs that must be refused.

#include "platform/resources/ResourceBlob.h"
#include "platform/resources/ResourceBlobWriter.h"
#include "platform/resources/StringResource.h"

#include "tests/platform/resources/ResourceFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace restest;
using win::res::BlobError;
using win::res::ResourceBlob;

namespace {

// String 1 "Hi" and resource "RAW" 5 holding "xyz", laid out by hand from the table.
Bytes PinnedBlob()
{
    LE b;
    // The 16-byte header: four magic bytes, version 1, a reserved word of zero, two entries, and a
    // total size of 99. Each entry is 16 bytes of type, name, data offset and data size, so the
    // entries start at 16 and 32 and end at 48.
    b.u8('Z').u8('X').u8('R').u8('S').u16(1).u16(0).u32(2).u32(99);
    b.u32(6).u32(1).u32(56).u32(34);               // RT_STRING block 1
    // The top bit marks the type as the offset of a name record instead of a number; here the
    // record is at 48.
    b.u32(0x80000000u | 48).u32(5).u32(96).u32(3); // "RAW" 5
    b.str("RAW").zeros(3);                         // name record at 48, padded to 56
    b.u16(0).str("Hi");                            // strings 0 and 1 of the block
    // A block holds 16 strings and an absent one is a zero length. That makes 16 * 2 length bytes
    // plus 2 for "Hi", the 34 in the entry, and the data ends at 56 + 34 = 90.
    for (int i = 2; i < 16; ++i)
        b.u16(0);
    b.zeros(6); // 90 -> 96
    b.u8('x').u8('y').u8('z');
    return b.b;
}

// Takes the blob by value, so the caller's good copy stays intact. It overwrites in place and does
// not grow the blob, so at plus the number of new bytes must stay within its size.
Bytes With(Bytes b, size_t at, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t v : bytes)
        b[at++] = v;
    return b;
}

} // namespace

TEST(ResourceBlobTest, CompilerWritesTheTableLayout)
{
    TempFolder folder;
    // Written before compiling because the script refers to this file by its relative name.
    folder.write("raw.bin", std::string_view("xyz"));
    // The script says "raw" in lower case while the pinned bytes hold "RAW", so this also pins
    // that names are stored in upper case.
    auto result = win::res::CompileScript(
        folder.write("main.zxr", "strings\n 1 \"Hi\"\nend\ndata raw 5 \"raw.bin\"\n"));
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(result.blob, PinnedBlob());
}

TEST(ResourceBlobTest, LoaderReadsTheTableLayout)
{
    Bytes blob = PinnedBlob();
    win::HMODULE m = win::detail::LoadModuleFromBlob(Span(blob));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(win::LoadStringView(m, 1).value_or(""), "Hi");
    // Looks up the type in lower case although the blob stores it in upper case.
    auto raw = win::FindResourceBytes(m, 5, "raw");
    EXPECT_EQ(std::string(raw.begin(), raw.end()), "xyz");
    win::FreeLibrary(m);
}

TEST(ResourceBlobTest, DamagedBlobsAreRefused)
{
    const Bytes good = PinnedBlob();
    // The size field still says 99 while only 98 bytes are passed.
    Bytes shortByOne(good.begin(), good.end() - 1);
    Bytes unsorted = good;
    // Swap the two entries: the name now comes before the number.
    std::swap_ranges(unsorted.begin() + 16, unsorted.begin() + 32, unsorted.begin() + 32);
    // Gives the second entry the key of the first, type 6 and name 1, and leaves its data offset
    // and size valid, so the repeated key is the one thing wrong.
    Bytes twice = With(good, 32, {6, 0, 0, 0, 1, 0, 0, 0});
    struct Case
    {
        const char* what;
        Bytes bytes;
        BlobError error;
    };
    // The numbers sit close to the limits of the 99-byte blob. Six entries need 16 + 6 * 16 = 112
    // bytes, while five would still fit. A name record at 98 has no room for its two length bytes.
    // A size of 4 at offset 96 ends at 100. A size of 0xFFFFFFFF added to 96 wraps to 95 in 32
    // bits, so a check on the plain sum would pass it.
    const Case cases[] = {
        {"empty", {}, BlobError::TooShort},
        {"header cut", Bytes(good.begin(), good.begin() + 15), BlobError::TooShort},
        {"magic", With(good, 0, {'Z', 'X', 'R', 'T'}), BlobError::BadMagic},
        {"version 2", With(good, 4, {2}), BlobError::BadVersion},
        {"reserved word", With(good, 6, {1}), BlobError::BadVersion},
        {"size field", With(good, 12, {100}), BlobError::BadSize},
        {"bytes missing", shortByOne, BlobError::BadSize},
        {"count too big", With(good, 8, {6}), BlobError::BadCount},
        {"count huge", With(good, 8, {0xFF, 0xFF, 0xFF, 0xFF}), BlobError::BadCount},
        {"type 0", With(good, 16, {0}), BlobError::BadKey},
        {"type above 65535", With(good, 16, {6, 0, 1, 0}), BlobError::BadKey},
        {"name record outside", With(good, 32, {98}), BlobError::BadName},
        {"name record past the end", With(good, 32, {0xFF, 0xFF, 0xFF, 0xFF}), BlobError::BadName},
        {"empty name", With(good, 48, {0}), BlobError::BadName},
        {"name longer than the blob", With(good, 48, {0xFF, 0}), BlobError::BadName},
        {"name with a NUL", With(good, 51, {0}), BlobError::BadName},
        {"name that reads as a number", With(good, 48, {2, 0, '#', '7'}), BlobError::BadName},
        {"data offset outside", With(good, 24, {100}), BlobError::BadData},
        {"data size outside", With(good, 44, {4}), BlobError::BadData},
        {"data size wraps", With(good, 44, {0xFF, 0xFF, 0xFF, 0xFF}), BlobError::BadData},
        {"entries out of order", unsorted, BlobError::NotSorted},
        {"entry twice", twice, BlobError::NotSorted},
    };
    for (const Case& c : cases) {
        BlobError error = BlobError::None;
        // Each blob goes through both the parser, which names the exact fault, and the loader,
        // which reports the same error code for all of them.
        EXPECT_FALSE(ResourceBlob::Parse(Span(c.bytes), &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        win::SetLastError(0);
        EXPECT_EQ(win::detail::LoadModuleFromBlob(Span(c.bytes)), nullptr) << c.what;
        EXPECT_EQ(win::GetLastError(), win::ERROR_BAD_EXE_FORMAT) << c.what;
    }
}

// Each payload is a single byte used as a tag, so the order of the entries can be read back from
// their data.
TEST(ResourceBlobTest, WriterSortsNumbersBeforeNamesAndSharesTypeNames)
{
    win::res::ResourceBlobWriter w;
    EXPECT_TRUE(w.add(std::string("gifimage"), std::string("b"), {1}));
    EXPECT_TRUE(w.add(std::string("GIFIMAGE"), std::string("A"), {2}));
    EXPECT_TRUE(w.add(300, 9, {3}));
    EXPECT_TRUE(w.add(300, 2, {4}));
    EXPECT_FALSE(w.add(std::string("GifImage"), std::string("a"), {5}))
        << "names are alike without regard to case";
    Bytes blob = w.finish();
    auto parsed = ResourceBlob::Parse(Span(blob));
    ASSERT_TRUE(parsed);
    std::vector<uint8_t> order;
    for (const auto& e : parsed->entries())
        order.push_back(e.data[0]);
    // Numbered type 300 comes first with names 2 and 9 (tags 4, 3), then GIFIMAGE with "A" before
    // "b" (tags 2, 1). Tag 5 is absent because its add was refused as a duplicate.
    EXPECT_EQ(order, (std::vector<uint8_t>{4, 3, 2, 1}));
    // Both GIFIMAGE entries point at one name record.
    uint32_t first, second;
    // Reads the type fields of the third and fourth entries, at 16 + 32 = 48 and 16 + 48 = 64.
    // Only their equality matters, so the host's byte order plays no part.
    std::memcpy(&first, blob.data() + 16 + 2 * 16, 4);
    std::memcpy(&second, blob.data() + 16 + 3 * 16, 4);
    EXPECT_EQ(first, second);
}

// Every structured kind refuses data that does not hold together, and says so.
TEST(ResourceBlobTest, MalformedPayloadsAreRefusedCleanly)
{
    // Seventeen popups, each the sole item of the one before, closed by an empty innermost menu.
    // The data is complete and its counts agree, so the depth is what gets it refused.
    LE deepMenu;
    for (int i = 0; i < 17; ++i)
        deepMenu.u16(1).u16(0x10).u16(0).str("p");
    deepMenu.u16(0);
    LE goodGroup;
    goodGroup.u16(1).u16(1).u16(16).u16(16).u16(4).u16(9).u32(100); // image 9 is not there

    win::res::ResourceBlobWriter w;
    w.add(4, 1, LE().u16(5).u16(0).u16(1).str("only one").b); // count says five items
    w.add(4, 2, deepMenu.b);
    w.add(4, 3, LE().u16(1).u16(0).u16(1).str("x").u8(0).b); // a byte left over
    w.add(9, 1, LE().u16(2).u16(1).u16(65).u16(100).b);      // two entries announced, one there
    w.add(9, 2, LE().u16(1).u16(0x100).u16(65).u16(100).b);  // flags beyond a byte
    // Style, extended style and position are zero, and the font, menu, class and caption are
    // empty; the bare u16(0) in the middle is the length of an empty string. The final 3 announces
    // controls that do not follow.
    w.add(5, 1, LE().u32(0).u32(0).zeros(8).u16(0).str("").u16(0).str("").str("").u16(3).b);
    w.add(6, 1, LE().u16(0).u16(0).b);                // a block of two strings
    w.add(16, 1, LE().zeros(16).u16(1).str("key").b); // value missing
    w.add(14, 1, goodGroup.b);
    w.add(12, 1, LE().u16(1).u16(0).b); // an icon's kind in a cursor group
    Bytes cutDib = Dib(4, 4, 24);
    cutDib.pop_back();
    w.add(2, 1, cutDib); // bits cut short
    Bytes blob = w.finish();
    win::HMODULE m = win::detail::LoadModuleFromBlob(Span(blob));
    // The load succeeds because the blob's own table is sound. Payloads are judged when the
    // individual resource is asked for.
    ASSERT_NE(m, nullptr);

    // The load runs while the arguments are evaluated, before the lambda's body, so GetLastError
    // here reads the code that load left.
    auto refused = [](bool loaded, const char* what) {
        EXPECT_FALSE(loaded) << what;
        EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_DATA) << what;
    };
    refused(win::LoadMenuTemplate(m, 1).has_value(), "menu count");
    refused(win::LoadMenuTemplate(m, 2).has_value(), "menu nesting");
    refused(win::LoadMenuTemplate(m, 3).has_value(), "menu trailing byte");
    refused(win::LoadAcceleratorTable(m, 1).has_value(), "accelerator count");
    refused(win::LoadAcceleratorTable(m, 2).has_value(), "accelerator flags");
    refused(win::LoadDialogTemplate(m, 1).has_value(), "dialog controls");
    // String 3 belongs to block 1, the block stored above with two strings instead of 16.
    refused(win::LoadStringView(m, 3).has_value(), "string block");
    refused(win::LoadVersionInfo(m).has_value(), "version");
    refused(win::LoadIconGroup(m, 1).has_value(), "icon image missing");
    refused(win::LoadCursorGroup(m, 1).has_value(), "cursor group kind");
    refused(!win::LoadBitmapBits(m, 1).empty(), "bitmap bits");
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(win::LoadString(m, 3, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    win::FreeLibrary(m);
}

// The structured kinds' layouts, pinned by bytes from the table in Resources.h.
TEST(ResourceBlobTest, PayloadsFollowTheTable)
{
    TempFolder folder;
    Compiled c;
    CompileAndLoad(folder,
                   "menu 1\n popup \"&F\"\n  item 7 \"&Go\\tF5\" checked\n  separator\n end\nend\n"
                   "accelerators 1\n Ctrl+Shift+F5 7\nend\n"
                   "dialog 1 1 -2 30 40\n caption \"C\"\n font 8 \"Sans\"\n menu M\n"
                   " control 3 Edit \"t\" 4 5 6 7 ES_PASSWORD exstyle WS_EX_CLIENTEDGE\n"
                   " control -1 Static 9 0 0 1 1 SS_ICON\nend\n"
                   "version\n fileversion 1, 2, 3, 4\n productversion 5 6 7 8\n value \"K\" \"V\"\nend\n",
                   c);
    // Copies the bytes into a vector so that they can be compared with the expected ones. Note
    // that the arguments are type then name, the reverse of FindResourceBytes.
    auto bytesOf = [&](win::ResourceId type, win::ResourceId name) {
        auto s = win::FindResourceBytes(c.module, name, type);
        return Bytes(s.begin(), s.end());
    };
    // A menu is a count followed by its items, each with flags, id and text. A popup (0x10) is
    // followed directly by its own count and items, and a separator (0x800) still carries a zero
    // id and an empty text.
    EXPECT_EQ(bytesOf(win::RT_MENU, 1), LE().u16(1)
                                            .u16(0x10)
                                            .u16(0)
                                            .str("&F")
                                            .u16(2)
                                            .u16(0x08)
                                            .u16(7)
                                            .str("&Go\tF5")
                                            .u16(0x800)
                                            .u16(0)
                                            .str("")
                                            .b);
    // The flags for a virtual key, Shift and Ctrl combine to 0x0D; 0x74 is the virtual key code of
    // F5, and 7 is the command.
    EXPECT_EQ(bytesOf(win::RT_ACCELERATOR, 1), LE().u16(1).u16(0x01 | 0x04 | 0x08).u16(0x74).u16(7).b);
    LE dialog;
    // The script states no style, so this pins what the compiler supplies: popup, border, system
    // menu, caption, and the 0x40 bit that marks a dialog with a font.
    dialog.u32(0x80000000 | 0x00800000 | 0x00080000 | 0x00C00000 | 0x40).u32(0);
    // Negative coordinates are stored as two's complement words, so -2 becomes 0xFFFE. The empty
    // string between the menu and the caption is the window class, and the last word is the number
    // of controls.
    dialog.u16(1).u16(uint16_t(-2)).u16(30).u16(40).u16(8).str("Sans").str("M").str("").str("C").u16(2);
    dialog.u32(0x50000000 | 0x20).u32(0x200).u16(4).u16(5).u16(6).u16(7).u16(3).str("Edit").str("t");
    // The id -1 is stored as 0xFFFF. The second 0xFFFF stands where the length of the text would
    // be and marks a number instead, here the 9 given in the script.
    dialog.u32(0x50000000 | 0x03)
        .u32(0)
        .u16(0)
        .u16(0)
        .u16(1)
        .u16(1)
        .u16(0xFFFF)
        .str("Static")
        .u16(0xFFFF)
        .u16(9);
    EXPECT_EQ(bytesOf(win::RT_DIALOG, 1), dialog.b);
    EXPECT_EQ(bytesOf(win::RT_VERSION, 1),
              LE().u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(8).u16(1).str("K").str("V").b);
}

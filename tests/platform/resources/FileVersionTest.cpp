/*
 * Exercises ReadFileVersion on real built binaries and on small ELF files assembled in memory.
 * GoodVersion makes an encoded version block, VersionBlob wraps it in a resource blob, and
 * ElfImage puts that blob into a 64-bit little-endian ELF layout. The fixture writes the bytes to
 * a numbered temporary file, and readError turns the outcome into one error code. The damage cases
 * copy a single good image and change a field at a fixed offset, so the layout in ElfImage and the
 * offsets in the case table must change together.
 */
#include "platform/resources/FileVersion.h"

#include "ResourceFixtures.h"
#include "platform/base/Paths.h"
#include "platform/resources/ResourceBlobWriter.h"
#include "platform/resources/VersionResource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using namespace win;
using namespace win::res;
using restest::Bytes;
using restest::LE;

// Keeps the slash by cutting one past it. If the path had no slash, npos + 1 wraps to 0 and the
// bare name is returned.
std::string Beside(const char* name)
{
    std::string exe = paths::ExecutablePath();
    return exe.substr(0, exe.rfind('/') + 1) + name;
}

// The smallest ELF file the reader accepts: the header, then the section name table, then the
// resource section holding the blob (and a terminating zero, as the generated source has), then
// the section headers (null, names, resources).
struct ElfImage
{
    static constexpr uint32_t kNamesAt = 64, kNamesSize = 24;
    // 64 + 24 = 88, a multiple of 8, which is why rounding the section size alone is enough to
    // align the header table that follows.
    static constexpr uint32_t kSectionAt = kNamesAt + kNamesSize;
    Bytes bytes;
    uint32_t tableAt = 0;
    // Offsets of fields that the cases below damage.
    uint32_t resourceHeader() const { return tableAt + 2 * 64; }

    // Writes strictly front to back, since every offset stored in the header has to match where
    // the later pieces land. The table's position is therefore worked out from the blob size
    // before the rest of the header is written.
    explicit ElfImage(const Bytes& blob)
    {
        LE e;
        e.raw({0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        e.u16(3).u16(62).u32(1).u32(0).u32(0).u32(0).u32(0); // type, machine, version, entry, phoff
        const uint32_t sectionSize = uint32_t(blob.size() + 1);
        // Rounds the section size up to a multiple of 8. A 100-byte blob gives a section of 101,
        // rounded to 104, so the table starts at 88 + 104 = 192.
        tableAt = kSectionAt + ((sectionSize + 7) & ~7u);
        // The table offset lands at byte 40 with its high half at 44, the header entry size at 58,
        // the section count at 60 and the name table index at 62. The damage cases rely on these
        // positions.
        e.u32(tableAt).u32(0).u32(0).u16(64).u16(0).u16(0).u16(64).u16(3).u16(1);
        // Section names are offsets into this table: ".shstrtab" starts at 1 and "zxres" at 11,
        // with its terminating zero at 16.
        Bytes names = {0, '.', 's', 'h', 's', 't', 'r', 't', 'a', 'b', 0, 'z', 'x', 'r', 'e', 's', 0};
        names.resize(kNamesSize);
        e.raw(names);
        e.raw(blob).u8(0);
        while (e.b.size() < tableAt)
            e.u8(0);
        section(e, 0, 0, 0, 0);
        section(e, 1, 3, kNamesAt, kNamesSize);
        section(e, 11, 1, kSectionAt, sectionSize);
        bytes = e.b;
    }

    // Emits one 64-byte section header. The name is at 0, the type at 4, the file offset at 24 and
    // the size at 32; 64-bit fields are written as a low word and a zero high word.
    static void section(LE& e, uint32_t name, uint32_t type, uint64_t offset, uint64_t size)
    {
        e.u32(name).u32(type).u32(0).u32(0).u32(0).u32(0);
        e.u32(uint32_t(offset)).u32(0).u32(uint32_t(size)).u32(0);
        e.u32(0).u32(0).u32(8).u32(0).u32(0).u32(0);
    }

    // Overwrites four bytes in little-endian order without changing the length. The position is
    // not checked, so at + 3 must lie inside the image.
    void put32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (8 * i));
    }
};

// The version entry sorts second, after type 6, so its 16-byte record starts at blob offset 16 +
// 16 = 32. The damage cases address its type, name, data offset and size from there.
Bytes VersionBlob(const Bytes& version)
{
    ResourceBlobWriter w;
    w.add(WORD(6), WORD(1), {'a', 'b'}); // a string block before it, so the search passes over one
    w.add(RT_VERSION.number(), WORD(1), version);
    return w.finish();
}

Bytes GoodVersion()
{
    VersionInfo v;
    v.productVersion = {4, 2, 0, 20};
    v.strings = {{"ProductName", "Fixture"}};
    return EncodeVersion(v);
}

class FileVersionTest : public ::testing::Test
{
protected:
    std::string write(const Bytes& bytes)
    {
        // The counter gives each file of a test its own name, so one case cannot read what another
        // left behind.
        std::string path = m_folder.path() + "/file" + std::to_string(m_count++);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path for reading.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // Also checks on each call that a result is present exactly when the error is None, so the
    // callers need to compare only the code.
    FileVersionError readError(const std::string& path)
    {
        FileVersionError error = FileVersionError::None;
        auto info = ReadFileVersion(path, &error);
        EXPECT_EQ(info.has_value(), error == FileVersionError::None) << path;
        return error;
    }

    TempFolder m_folder{"zx-fileversion"};
    int m_count = 0;
};

TEST_F(FileVersionTest, BuiltProgramsAndLibrariesOnDisk)
{
    // This test program's script carries a version block; the loader tests' libraries carry
    // resources without one, or none at all.
    FileVersionError error;
    auto own = ReadFileVersion(paths::ExecutablePath(), &error);
    ASSERT_TRUE(own) << int(error);
    EXPECT_EQ(own->fileVersion, (std::array<WORD, 4>{1, 2, 3, 4}));
    EXPECT_EQ(own->productVersion, (std::array<WORD, 4>{4, 2, 0, 20}));
    EXPECT_EQ(*own->value("ProductName"), "Resource tests");
    EXPECT_EQ(readError(Beside("libResTestLib.so")), FileVersionError::NoVersion);
    EXPECT_EQ(readError(Beside("libResTestBare.so")), FileVersionError::NoResources);
}

TEST_F(FileVersionTest, TheSmallestFixtureReads)
{
    ElfImage image(VersionBlob(GoodVersion()));
    auto info = ReadFileVersion(write(image.bytes));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->productVersion, (std::array<WORD, 4>{4, 2, 0, 20}));
}

// Each case breaks one thing in an image that otherwise reads, and expects the error belonging to
// the layer where the damage lies: ELF header, section table, section, blob or version entry.
TEST_F(FileVersionTest, EveryDamageIsRefusedWithinTheFile)
{
    const Bytes blob = VersionBlob(GoodVersion());
    const ElfImage good(blob);
    const uint32_t section = good.resourceHeader();
    const uint32_t blobAt = ElfImage::kSectionAt;
    struct Case
    {
        const char* what;
        std::function<void(ElfImage&)> damage;
        FileVersionError expected;
    };
    // Several values sit just past a limit. The table moved to size - 64 leaves room for one
    // header of three. A name table of 16 bytes loses the zero that ends "zxres". A blob size
    // raised by 2 exceeds the section, which is only one byte longer than the blob. An entry count
    // of 0x10000000 times 16 bytes is 2^32, which would wrap to 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"32-bit class", [](ElfImage& i) { i.bytes[4] = 1; }, FileVersionError::NotElf},
        {"big-endian", [](ElfImage& i) { i.bytes[5] = 2; }, FileVersionError::NotElf},
        {"cut inside the header", [](ElfImage& i) { i.bytes.resize(40); }, FileVersionError::NotElf},
        {"table beyond the end", [&](ElfImage& i) { i.put32(40, uint32_t(i.bytes.size()) - 64); },
         FileVersionError::BadSectionTable},
        {"table offset overflows", [&](ElfImage& i) { i.put32(44, 0xFFFFFFFF); },
         FileVersionError::BadSectionTable},
        {"odd header size", [](ElfImage& i) { i.bytes[58] = 40; }, FileVersionError::BadSectionTable},
        {"name table index out of range", [](ElfImage& i) { i.bytes[62] = 3; },
         FileVersionError::BadSectionTable},
        {"no sections", [](ElfImage& i) { i.bytes[60] = 0; }, FileVersionError::NoResources},
        {"name table beyond the end", [&](ElfImage& i) { i.put32(good.tableAt + 64 + 24, 0x10000); },
         FileVersionError::BadSectionTable},
        {"name table too long", [&](ElfImage& i) { i.put32(good.tableAt + 64 + 32, 0x7FFFFFFF); },
         FileVersionError::BadSectionTable},
        {"name offset past the table", [&](ElfImage& i) { i.put32(section, 4000); },
         FileVersionError::NoResources},
        {"name cut by the table's end", [&](ElfImage& i) { i.put32(good.tableAt + 64 + 32, 16); },
         FileVersionError::NoResources},
        {"section beyond the end", [&](ElfImage& i) { i.put32(section + 32, 0x10000); },
         FileVersionError::BadSection},
        {"section without bytes", [&](ElfImage& i) { i.put32(section + 4, 8); },
         FileVersionError::BadSection},
        {"bad magic", [&](ElfImage& i) { i.bytes[blobAt] = 'Y'; }, FileVersionError::BadBlob},
        {"blob longer than its section",
         [&](ElfImage& i) { i.put32(blobAt + 12, uint32_t(blob.size()) + 2); }, FileVersionError::BadBlob},
        {"section shorter than a blob header", [&](ElfImage& i) { i.put32(section + 32, 10); },
         FileVersionError::BadBlob},
        {"entry count past the blob", [&](ElfImage& i) { i.put32(blobAt + 8, 0x10000000); },
         FileVersionError::BadBlob},
        {"version data past the blob", [&](ElfImage& i) { i.put32(blobAt + 16 + 16 + 8, 0x7FFFFFF0); },
         FileVersionError::BadBlob},
        {"version size past the blob", [&](ElfImage& i) { i.put32(blobAt + 16 + 16 + 12, 0xFFFFFFFF); },
         FileVersionError::BadBlob},
        {"no version entry", [&](ElfImage& i) { i.put32(blobAt + 16 + 16, 17); },
         FileVersionError::NoVersion},
        {"version of another name", [&](ElfImage& i) { i.put32(blobAt + 16 + 16 + 4, 2); },
         FileVersionError::NoVersion},
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the damage from adding up, and it has the same offsets as the good
        // image from which the lambdas take theirs.
        ElfImage image = good;
        c.damage(image);
        EXPECT_EQ(readError(write(image.bytes)), c.expected) << c.what;
    }
}

TEST_F(FileVersionTest, AVersionBlockWithoutItsFixedPartIsNone)
{
    // Three words, 6 bytes, where the fixed part takes eight words, 16 bytes. The ELF file and the
    // blob around it are intact, so the fault is reported as BadVersion and not BadBlob.
    const Bytes shortBlock = {1, 0, 2, 0, 3, 0};
    EXPECT_EQ(readError(write(ElfImage(VersionBlob(shortBlock)).bytes)), FileVersionError::BadVersion);
}

TEST_F(FileVersionTest, WhatIsNoFileOrNoElf)
{
    EXPECT_EQ(readError(m_folder.path() + "/missing"), FileVersionError::CannotOpen);
    EXPECT_EQ(readError(m_folder.path()), FileVersionError::CannotOpen) << "a folder";
    EXPECT_EQ(readError(write({'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'})),
              FileVersionError::NotElf);
    // An empty file can be opened, so it counts as not being ELF rather than as CannotOpen.
    EXPECT_EQ(readError(write({})), FileVersionError::NotElf);
}

} // namespace

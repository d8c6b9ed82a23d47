/*
 * Finds the version block of an ELF file through a chain of bounded reads: ELF header, section
 * headers, section names, blob header, entry table and last the block itself, which DecodeVersion
 * turns into a VersionInfo. OnDiskFile checks each range against the file size, while
 * ReadFileVersion checks the blob's own numbers against its section. Later steps rely on what
 * earlier ones have checked, so their order matters. The first failure ends the walk with an error
 * code through FailOnDisk.
 */
#include "platform/resources/FileVersion.h"

#include "platform/base/ByteReader.h"
#include "platform/resources/VersionResource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win::res {

namespace {

// ELF64 sizes and offsets (the format's own layout; <elf.h> is not included, its macros would
// meet the platform's names in a unity batch).
constexpr size_t kOnDiskElfHeaderSize = 64;
constexpr size_t kOnDiskSectionHeaderSize = 64;
constexpr uint32_t kOnDiskNoBits = 8; // a section without bytes in the file
// What a sound file holds at most; beyond it the file is taken as damaged.
constexpr uint64_t kOnDiskMaxNameTable = 1 << 20;
// Bounds the entry table read into memory: 1 << 20 entries of 16 bytes are 16 MiB.
constexpr uint64_t kOnDiskMaxEntries = 1 << 20;
constexpr uint64_t kOnDiskMaxVersionBlock = 1 << 16;
// Four bytes of magic, a 16-bit format, two skipped bytes, then the entry count and the blob size
// as 32-bit numbers.
constexpr size_t kOnDiskBlobHeaderSize = 16;
// Type, name, offset and size, 32 bits each.
constexpr size_t kOnDiskEntrySize = 16;

struct OnDiskSection
{
    uint32_t name = 0, type = 0;
    uint64_t offset = 0, size = 0;
};

// A read-only file and the bounded reads of it.
class OnDiskFile
{
public:
    // Directories and devices may open too, so fstat must confirm a regular file; for the rest the
    // size stays 0 and usable() answers false.
    explicit OnDiskFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st;
        if (m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
            m_size = uint64_t(st.st_size);
        else
            m_size = 0, m_usable = false;
    }
    ~OnDiskFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    OnDiskFile(const OnDiskFile&) = delete;
    OnDiskFile& operator=(const OnDiskFile&) = delete;

    bool usable() const { return m_usable; }

    // Whether [offset, offset + size) lies inside the file.
    bool holds(uint64_t offset, uint64_t size) const { return offset <= m_size && size <= m_size - offset; }

    // The bytes of that range; false when it is not inside the file or cannot be read whole.
    bool read(uint64_t offset, uint64_t size, std::vector<BYTE>& out) const
    {
        // Tested before the resize, so a damaged size can't ask for more memory than the file has
        // bytes.
        if (!holds(offset, size))
            return false;
        out.resize(size_t(size));
        size_t done = 0;
        while (done < out.size()) {
            // pread may deliver less than asked, hence the loop; 0 means the file ended early,
            // perhaps because it shrank since fstat, and fails like an error.
            ssize_t n = pread(m_fd, out.data() + done, out.size() - done, off_t(offset + done));
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

private:
    int m_fd;
    uint64_t m_size = 0;
    bool m_usable = true;
};

// Consumes exactly one 64-byte header (4 + 4 + 16 + 8 + 8 + 24), so that repeated calls walk the
// table.
OnDiskSection ReadOnDiskSection(ByteReader& in)
{
    OnDiskSection s;
    s.name = in.u32();
    s.type = in.u32();
    in.skip(16); // flags, address
    s.offset = in.u64();
    s.size = in.u64();
    in.skip(24); // link, info, alignment, entry size
    return s;
}

std::optional<VersionInfo> FailOnDisk(FileVersionError* error, FileVersionError what)
{
    if (error)
        *error = what;
    return std::nullopt;
}

} // namespace

std::optional<VersionInfo> ReadFileVersion(const std::string& path, FileVersionError* error)
{
    if (error)
        *error = FileVersionError::None;
    OnDiskFile file(path);
    if (!file.usable())
        return FailOnDisk(error, FileVersionError::CannotOpen);

    std::vector<BYTE> bytes;
    // The magic is split into two literals because E is a hex digit and would otherwise be taken
    // into the \x escape. Byte 4 must be 2 for 64-bit and byte 5 must be 1 for little-endian,
    // which the field reads below depend on.
    if (!file.read(0, kOnDiskElfHeaderSize, bytes) ||
        std::memcmp(bytes.data(),
                    "\x7f"
                    "ELF",
                    4) != 0 ||
        bytes[4] != 2 || bytes[5] != 1)
        return FailOnDisk(error, FileVersionError::NotElf);
    ByteReader header(bytes);
    // The section table's offset stands at byte 40; the entry size, count and name table index
    // follow at 58, 60 and 62.
    header.skip(40);
    const uint64_t tableOffset = header.u64();
    header.skip(10); // flags, header and program header sizes and count
    const WORD entrySize = header.u16();
    const WORD count = header.u16();
    const WORD namesIndex = header.u16();
    if (count == 0)
        return FailOnDisk(error, FileVersionError::NoResources);
    // namesIndex is used as an index into sections below, so it must be smaller than count.
    if (entrySize != kOnDiskSectionHeaderSize || namesIndex >= count)
        return FailOnDisk(error, FileVersionError::BadSectionTable);

    std::vector<BYTE> table;
    if (!file.read(tableOffset, uint64_t(count) * kOnDiskSectionHeaderSize, table))
        return FailOnDisk(error, FileVersionError::BadSectionTable);
    // Sized once and not changed afterwards: namesSection and resources point into it.
    std::vector<OnDiskSection> sections(count);
    ByteReader tableIn(table);
    for (OnDiskSection& s : sections)
        s = ReadOnDiskSection(tableIn);
    const OnDiskSection& namesSection = sections[namesIndex];
    std::vector<BYTE> names;
    if (namesSection.type == kOnDiskNoBits || namesSection.size > kOnDiskMaxNameTable ||
        !file.read(namesSection.offset, namesSection.size, names))
        return FailOnDisk(error, FileVersionError::BadSectionTable);

    // Comparing the zero as well makes the match exact, so a longer name that merely begins with
    // kResourceSection is passed over.
    const size_t wanted = std::strlen(kResourceSection) + 1; // with its terminating zero
    const OnDiskSection* resources = nullptr;
    for (const OnDiskSection& s : sections)
        if (s.name <= names.size() && names.size() - s.name >= wanted &&
            std::memcmp(names.data() + s.name, kResourceSection, wanted) == 0) {
            resources = &s;
            break;
        }
    if (!resources)
        return FailOnDisk(error, FileVersionError::NoResources);
    // A no-bits section has an offset and a size but no bytes in the file to read.
    if (resources->type == kOnDiskNoBits || !file.holds(resources->offset, resources->size))
        return FailOnDisk(error, FileVersionError::BadSection);

    // The blob starts the section; the section may be longer (a terminating zero, padding).
    if (!file.read(resources->offset, std::min<uint64_t>(kOnDiskBlobHeaderSize, resources->size), bytes))
        return FailOnDisk(error, FileVersionError::BadSection);
    // A section under 16 bytes yields a short buffer; the ok() test below then fails before magic
    // is looked at.
    ByteReader blobHeader(bytes);
    const auto magic = blobHeader.bytes(4);
    const WORD format = blobHeader.u16();
    blobHeader.skip(2);
    // Held in 64 bits so that the multiplication by the entry size can't overflow.
    const uint64_t entries = blobHeader.u32();
    const uint64_t blobSize = blobHeader.u32();
    if (!blobHeader.ok() || std::memcmp(magic.data(), "ZXRS", 4) != 0 || format != 1 ||
        blobSize > resources->size || entries > kOnDiskMaxEntries ||
        entries * kOnDiskEntrySize > blobSize - kOnDiskBlobHeaderSize)
        return FailOnDisk(error, FileVersionError::BadBlob);

    std::vector<BYTE> entryTable;
    if (!file.read(resources->offset + kOnDiskBlobHeaderSize, entries * kOnDiskEntrySize, entryTable))
        return FailOnDisk(error, FileVersionError::BadBlob);
    ByteReader entryIn(entryTable);
    for (uint64_t i = 0; i < entries; ++i) {
        const DWORD type = entryIn.u32();
        const DWORD name = entryIn.u32();
        const uint64_t offset = entryIn.u32();
        const uint64_t size = entryIn.u32();
        // The version block is the entry of type RT_VERSION with the number 1. The first such
        // entry decides: if it is damaged, no later one is tried.
        if (type != RT_VERSION.number() || name != 1)
            continue;
        // Entry offsets count from the start of the blob, not of the file. This read reuses bytes,
        // which magic and blobHeader still view, so neither may be used from here on.
        if (offset > blobSize || size > blobSize - offset || size > kOnDiskMaxVersionBlock ||
            !file.read(resources->offset + offset, size, bytes))
            return FailOnDisk(error, FileVersionError::BadBlob);
        auto info = DecodeVersion(bytes);
        if (!info)
            return FailOnDisk(error, FileVersionError::BadVersion);
        return info;
    }
    return FailOnDisk(error, FileVersionError::NoVersion);
}

} // namespace win::res

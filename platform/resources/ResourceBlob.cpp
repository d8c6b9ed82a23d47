/*
 * Checks a module's resource blob and searches it. Parse tests the header, then each table entry's
 * keys, data bounds and position in the order, and gives up at the first failure, so a
 * ResourceBlob it returns has passed every check. The searches rely on that: find bisects the
 * sorted entries, and ofType takes one unbroken run of them. CompareIds is the single ordering
 * behind both the check and the searches.
 */
#include "platform/resources/ResourceBlob.h"

#include "platform/base/ByteReader.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <cstring>

namespace win::res {

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kEntrySize = 16;
constexpr DWORD kNameFlag = 0x80000000u;

// Decodes one type or name field of the table. With the top bit set, the other 31 bits are an
// offset from the start of the blob: 0x80000030 points at byte 48, where a 16-bit length and the
// text stand. Without it the value itself is the number, from 1 to 65535.
bool ReadKey(std::span<const BYTE> blob, DWORD raw, ResourceId& out, BlobError& error)
{
    if (raw & kNameFlag) {
        size_t offset = raw & ~kNameFlag;
        // The offset is compared with the size first, so the subtraction after it cannot wrap
        // around.
        if (offset > blob.size() || blob.size() - offset < 2) {
            error = BlobError::BadName;
            return false;
        }
        // The length is stored low byte first: bytes 05 00 mean five characters.
        size_t n = blob[offset] | (blob[offset + 1] << 8);
        if (n == 0 || n > 255 || blob.size() - offset - 2 < n) {
            error = BlobError::BadName;
            return false;
        }
        const char* text = reinterpret_cast<const char*>(blob.data() + offset + 2);
        if (std::memchr(text, 0, n) != nullptr) {
            error = BlobError::BadName;
            return false;
        }
        out = ResourceId(std::string_view(text, n));
        // A name record that reads as "#123" would be found as a number: not from our compiler.
        if (!out.isName()) {
            error = BlobError::BadName;
            return false;
        }
        return true;
    }
    if (raw == 0 || raw > 0xFFFF) {
        error = BlobError::BadKey;
        return false;
    }
    out = ResourceId(unsigned(raw));
    return true;
}

int CompareEntries(const ResourceBlob::Entry& a, const ResourceId& type, const ResourceId& name)
{
    int c = CompareIds(a.type, type);
    return c != 0 ? c : CompareIds(a.name, name);
}

} // namespace

const char* BlobErrorText(BlobError error)
{
    switch (error) {
    case BlobError::None:
        return "no error";
    case BlobError::TooShort:
        return "shorter than its header";
    case BlobError::BadMagic:
        return "not a resource blob";
    case BlobError::BadVersion:
        return "unknown format version";
    case BlobError::BadSize:
        return "size field does not match";
    case BlobError::BadCount:
        return "entry table does not fit";
    case BlobError::BadKey:
        return "bad type or name number";
    case BlobError::BadName:
        return "bad name record";
    case BlobError::BadData:
        return "data out of bounds";
    case BlobError::NotSorted:
        return "entries out of order or repeated";
    }
    return "unknown error";
}

// Negative, zero or positive, as with strcmp. Both numbers are 16-bit, so their difference fits an
// int. Blob writer and parser must share this order, or written blobs would be refused.
int CompareIds(const ResourceId& a, const ResourceId& b)
{
    if (a.isNumber() != b.isNumber())
        return a.isNumber() ? -1 : 1;
    if (a.isNumber())
        return int(a.number()) - int(b.number());
    return CompareNoCase(a.name(), b.name());
}

std::optional<ResourceBlob> ResourceBlob::Parse(std::span<const BYTE> bytes, BlobError* error)
{
    BlobError dummy;
    // Lets the rest of the function set an error whether or not the caller asked for one.
    BlobError& err = error ? *error : dummy;
    err = BlobError::None;
    if (bytes.size() < kHeaderSize) {
        err = BlobError::TooShort;
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), "ZXRS", 4) != 0) {
        err = BlobError::BadMagic;
        return std::nullopt;
    }
    ByteReader header(bytes.subspan(4, kHeaderSize - 4));
    WORD version = header.u16();
    WORD reserved = header.u16();
    DWORD count = header.u32();
    DWORD size = header.u32();
    if (version != 1 || reserved != 0) {
        err = BlobError::BadVersion;
        return std::nullopt;
    }
    if (size != bytes.size()) {
        err = BlobError::BadSize;
        return std::nullopt;
    }
    // Dividing the bytes after the header avoids an overflow in count * 16 and caps the reserve
    // below: a blob of 48 bytes can hold at most (48 - 16) / 16 = 2 entries.
    if (count > (bytes.size() - kHeaderSize) / kEntrySize) {
        err = BlobError::BadCount;
        return std::nullopt;
    }

    ResourceBlob blob;
    blob.m_entries.reserve(count);
    ByteReader table(bytes.subspan(kHeaderSize, size_t(count) * kEntrySize));
    for (DWORD i = 0; i < count; ++i) {
        DWORD rawType = table.u32();
        DWORD rawName = table.u32();
        DWORD offset = table.u32();
        DWORD length = table.u32();
        Entry e;
        if (!ReadKey(bytes, rawType, e.type, err) || !ReadKey(bytes, rawName, e.name, err))
            return std::nullopt;
        // Written as a subtraction because offset + length could wrap in 32 bits. A length of 0 is
        // accepted, even at the very end of the blob.
        if (offset > bytes.size() || length > bytes.size() - offset) {
            err = BlobError::BadData;
            return std::nullopt;
        }
        e.data = bytes.subspan(offset, length);
        // Each entry must come strictly after the one before it, so equal neighbours are refused
        // together with misplaced ones.
        if (!blob.m_entries.empty() && CompareEntries(blob.m_entries.back(), e.type, e.name) >= 0) {
            err = BlobError::NotSorted;
            return std::nullopt;
        }
        blob.m_entries.push_back(e);
    }
    return blob;
}

const ResourceBlob::Entry* ResourceBlob::find(const ResourceId& type, const ResourceId& name) const
{
    if (!type.isValid() || !name.isValid())
        return nullptr;
    // The 0 is a dummy, since the lambda compares against the captured type and name. lower_bound
    // stops at the first entry not below them, which may be a different one, hence the equality
    // test that follows.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), 0,
                               [&](const Entry& e, int) { return CompareEntries(e, type, name) < 0; });
    if (it == m_entries.end() || CompareEntries(*it, type, name) != 0)
        return nullptr;
    return &*it;
}

// Entries are sorted by type first, so those of one type are adjacent: the scan finds where the
// run starts and then where it ends. An absent type gives first and last at the end, and so an
// empty span.
std::span<const ResourceBlob::Entry> ResourceBlob::ofType(const ResourceId& type) const
{
    auto first = std::find_if(m_entries.begin(), m_entries.end(),
                              [&](const Entry& e) { return CompareIds(e.type, type) == 0; });
    auto last =
        std::find_if(first, m_entries.end(), [&](const Entry& e) { return CompareIds(e.type, type) != 0; });
    return std::span<const Entry>(m_entries.data() + (first - m_entries.begin()), size_t(last - first));
}

bool ResourceBlob::hasType(const ResourceId& type) const
{
    return !ofType(type).empty();
}

} // namespace win::res

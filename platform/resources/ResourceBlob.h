#pragma once
// The resource blob of a module (layout in Resources.h): checked whole when it is opened, then
// searched by type and name. Entries view the blob's bytes, which must outlive the object.

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win::res {

enum class BlobError
{
    None,
    TooShort,
    BadMagic,
    BadVersion,
    BadSize,   // the size field differs from the bytes given
    BadCount,  // the entry table does not fit
    BadKey,    // a type or name is neither a number 1..65535 nor a name record
    BadName,   // a name record is out of bounds, empty, longer than 255 bytes or holds a NUL
    BadData,   // data out of bounds
    NotSorted, // entries out of order, or two alike
};

const char* BlobErrorText(BlobError error);

// Orders types and names as the blob does: numbers before names, numbers ascending, names by
// byte value without regard to ASCII case.
int CompareIds(const ResourceId& a, const ResourceId& b);

class ResourceBlob
{
public:
    struct Entry
    {
        ResourceId type;
        ResourceId name;
        std::span<const BYTE> data;
    };

    static std::optional<ResourceBlob> Parse(std::span<const BYTE> bytes, BlobError* error = nullptr);

    const Entry* find(const ResourceId& type, const ResourceId& name) const;
    bool hasType(const ResourceId& type) const;
    // The entries of one type, in order.
    std::span<const Entry> ofType(const ResourceId& type) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace win::res

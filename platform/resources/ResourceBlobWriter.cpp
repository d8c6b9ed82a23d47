/*
 * Collects resources and lays them out as one blob that ResourceBlob::Parse accepts. Items may be
 * added in any order; finish sorts them, writes the header and a zeroed table, then appends names
 * and data while patching their offsets into the table. Offsets count from the start of the blob.
 */
#include "platform/resources/ResourceBlobWriter.h"

#include "platform/base/StrCase.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ResourceBlob.h"

#include <algorithm>
#include <map>

namespace win::res {

// Folding to upper case here means "Main" and "MAIN" share one name record in finish.
ResourceKey::ResourceKey(std::string n) : name(std::move(n))
{
    for (char& c : name)
        c = ToUpperAscii(c);
}

std::string ResourceKey::text() const
{
    return number ? std::to_string(number) : name;
}

// Uses the comparison that Parse uses for its order check, so two items that pass here cannot be
// refused there as repeated.
bool ResourceBlobWriter::contains(const ResourceKey& type, const ResourceKey& name) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& i) {
        return CompareIds(i.type.id(), type.id()) == 0 && CompareIds(i.name.id(), name.id()) == 0;
    });
}

bool ResourceBlobWriter::add(const ResourceKey& type, const ResourceKey& name, std::vector<BYTE> data)
{
    if (contains(type, name))
        return false;
    m_items.push_back({type, name, std::move(data)});
    return true;
}

std::vector<BYTE> ResourceBlobWriter::finish() const
{
    // Sorting pointers leaves the items untouched, so finish can stay const and copies no data.
    std::vector<const Item*> order;
    for (const Item& i : m_items)
        order.push_back(&i);
    std::sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        int c = CompareIds(a->type.id(), b->type.id());
        return c != 0 ? c < 0 : CompareIds(a->name.id(), b->name.id()) < 0;
    });

    ByteWriter out;
    out.bytes("ZXRS", 4);
    out.u16(1);
    out.u16(0);
    out.u32(DWORD(order.size()));
    out.u32(0); // size, patched below
    size_t table = out.size();
    // Reserves 16 bytes per entry, because the offsets are known only after names and data are
    // placed.
    for (size_t i = 0; i < order.size(); ++i) {
        for (int k = 0; k < 4; ++k)
            out.u32(0);
    }
    // A type name is written once however many resources share it.
    std::map<std::string, DWORD> written;
    auto writeKey = [&](const ResourceKey& key) -> DWORD {
        if (key.number)
            return key.number;
        // The map entry starts at 0 and gets its real offset only when the name is new. With two
        // entries the table ends at 16 + 32 = 48, so the first name written sits at 48 and its key
        // reads 0x80000030.
        auto [it, fresh] = written.emplace(key.name, 0);
        if (fresh) {
            out.align(8);
            it->second = DWORD(out.size());
            out.str(key.name);
        }
        return 0x80000000u | it->second;
    };
    for (size_t i = 0; i < order.size(); ++i) {
        out.patch32(table + i * 16, writeKey(order[i]->type));
        out.patch32(table + i * 16 + 4, writeKey(order[i]->name));
    }
    for (size_t i = 0; i < order.size(); ++i) {
        out.align(8);
        out.patch32(table + i * 16 + 8, DWORD(out.size()));
        out.patch32(table + i * 16 + 12, DWORD(order[i]->data.size()));
        out.bytes(order[i]->data.data(), order[i]->data.size());
    }
    // The size field follows magic (4), version (2), reserved (2) and count (4), which puts it at
    // byte 12.
    out.patch32(12, DWORD(out.size()));
    return out.take();
}

} // namespace win::res

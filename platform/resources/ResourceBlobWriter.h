#pragma once
// Lays resources out as a blob (layout in Resources.h). Names are stored in upper case.

#include "platform/resources/Resources.h"

#include <string>
#include <vector>

namespace win::res {

// A type or name that owns its text.
struct ResourceKey
{
    WORD number = 0;
    std::string name; // used when number is 0

    ResourceKey() = default;
    ResourceKey(WORD n) : number(n) {}
    ResourceKey(std::string n);
    ResourceId id() const
    {
        return number ? ResourceId(unsigned(number)) : ResourceId(std::string_view(name));
    }
    std::string text() const; // "123" or the name, for messages
};

class ResourceBlobWriter
{
public:
    // False when a resource of this type and name is already there.
    bool add(const ResourceKey& type, const ResourceKey& name, std::vector<BYTE> data);
    bool contains(const ResourceKey& type, const ResourceKey& name) const;
    size_t count() const { return m_items.size(); }

    std::vector<BYTE> finish() const;

private:
    struct Item
    {
        ResourceKey type;
        ResourceKey name;
        std::vector<BYTE> data;
    };
    std::vector<Item> m_items;
};

} // namespace win::res

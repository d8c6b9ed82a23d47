#pragma once
// Pictures of elements by element id, so that an element that comes back shares the picture
// already fetched. Each session and each client place keeps one. Keyed, so that an arrival
// costs the same in a place of ten thousand as in one of ten; entries stay in arrival order,
// the oldest idle ones go first when the cache is pruned.

#include "lib/zx/ZxPictureRef.h"

#include <cstdint>
#include <list>
#include <unordered_map>

class ZxPictureCache
{
public:
    // Without an entry: keeps a handle on ref's picture. With one of the same kind and presence,
    // ref is pointed at the cached picture; of another kind, the entry takes ref's picture
    // unless the cached one is in use elsewhere. false when nothing could be shared.
    bool cachePicture(uint32_t elementId, ZxPictureRef& ref);
    // Drops the entries that are held only here and have no data, then the oldest idle ones
    // while the pictures with data are more than limit.
    void prunePictures(uint32_t limit);
    size_t size() const { return m_entries.size(); }

private:
    struct Entry
    {
        uint32_t id;
        ZxPictureRef ref;
    };

    void erase(std::list<Entry>::iterator it);

    std::list<Entry> m_entries;
    std::unordered_map<uint32_t, std::list<Entry>::iterator> m_byId;
};

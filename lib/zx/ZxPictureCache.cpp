/*
 * Keeps one picture reference per element id so that equal pictures can share a body. The list
 * holds the entries in insertion order and the map finds them by id, so both must change together.
 */
#include "lib/zx/ZxPictureCache.h"

#include <algorithm>

bool ZxPictureCache::cachePicture(uint32_t elementId, ZxPictureRef& ref)
{
    auto found = m_byId.find(elementId);
    if (found == m_byId.end()) {
        m_entries.push_back({elementId, ref});
        m_byId.emplace(elementId, std::prev(m_entries.end()));
        return true;
    }
    Entry& entry = *found->second;
    ZxPictureData* cached = entry.ref.body();
    if (cached->kind != ref.body()->kind) {
        if (!entry.ref.unshared())
            return false;
        entry.ref = ref;
        return true;
    }
    if (cached->present != ref.body()->present)
        return false;
    // The caller's reference is switched to the cached body.
    ref = entry.ref;
    return true;
}

void ZxPictureCache::erase(std::list<Entry>::iterator it)
{
    // The map goes first, because the id is read from the list node.
    m_byId.erase(it->id);
    m_entries.erase(it);
}

void ZxPictureCache::prunePictures(uint32_t limit)
{
    uint32_t idle = 0;
    uint32_t used = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        bool alone = it->ref.unshared();
        bool data = it->ref.body()->data != nullptr;
        if (alone && !data) {
            // The iterator moves on before its node is erased.
            erase(it++);
            continue;
        }
        if (data)
            ++(alone ? idle : used);
        ++it;
    }
    if (idle == 0 || idle + used <= limit)
        return;
    // Only idle pictures can go, oldest entries first: 5 idle, 8 used and limit 10 drop 3; limit 6
    // drops all 5.
    uint32_t drop = std::min(idle + used - limit, idle);
    for (auto it = m_entries.begin(); it != m_entries.end() && drop > 0;) {
        if (it->ref.unshared()) {
            erase(it++);
            --drop;
            continue;
        }
        ++it;
    }
}

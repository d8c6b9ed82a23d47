/*
 * Shares strips through a fixed table searched from the front. Id 0 marks a free entry, so no
 * lookup matches it and it cannot be inserted. A sprite calls Use first, Insert only when that
 * gives null, and Release once for either success.
 */
#include "games/framework/CStripCache.h"

#include "games/framework/DeviceBitmap.h"

CStripCache::Entry* CStripCache::Use(int id)
{
    for (Entry& e : m_entries)
        if (id != 0 && e.id == id) {
            ++e.uses;
            return &e;
        }
    return nullptr;
}

const CStripCache::Entry* CStripCache::Find(int id) const
{
    for (const Entry& e : m_entries)
        if (id != 0 && e.id == id)
            return &e;
    return nullptr;
}

CStripCache::Entry* CStripCache::Insert(int id, std::shared_ptr<win::CBitmap> strip, int width, int height)
{
    if (id == 0)
        return nullptr;
    // Does not look for an entry with the same id, so callers must have tried Use before.
    for (Entry& e : m_entries)
        if (e.id == 0) {
            e.id = id;
            e.uses = 1;
            e.strip = std::move(strip);
            e.mask.reset();
            e.width = width;
            e.height = height;
            return &e;
        }
    return nullptr;
}

bool CStripCache::Release(int id)
{
    for (Entry& e : m_entries)
        if (id != 0 && e.id == id) {
            if (--e.uses <= 0)
                e = Entry{};
            return true;
        }
    return false;
}

void CStripCache::FreeAll()
{
    // Entries go whatever their use count; a Release that then finds no entry just returns false.
    for (Entry& e : m_entries)
        e = Entry{};
}

void CStripCache::Reload(CBoardWnd* board)
{
    // In place, so the running sprites' pointers to the bitmaps stay good.
    for (Entry& e : m_entries)
        if (e.id != 0 && e.strip) {
            e.strip->DeleteObject();
            MakeDeviceBitmap(*e.strip, e.id, board);
        }
}

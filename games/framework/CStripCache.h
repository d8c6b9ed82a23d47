#pragma once
// The module's shared frame strips: 20 entries of strip id (0 free), use count, the strip's
// device bitmap, its mask and size. Sprites of one strip share its entry; a running sprite holds
// its bitmaps too, so freeing the cache under it never leaves it drawing from a freed bitmap.

#include "platform/framework/CBitmap.h"

#include <array>
#include <memory>

class CBoardWnd;

class CStripCache
{
public:
    static constexpr int kEntries = 20;

    struct Entry
    {
        int id = 0;
        int uses = 0;
        std::shared_ptr<win::CBitmap> strip;
        std::shared_ptr<win::CBitmap> mask;
        int width = 0;
        int height = 0;
    };

    // The entry of the strip, its use count raised; null when not cached.
    Entry* Use(int id);
    // Puts a strip into the first free entry with use count 1; null when all are taken (the
    // strip is then the caller's alone).
    Entry* Insert(int id, std::shared_ptr<win::CBitmap> strip, int width, int height);
    // One use less; at none the entry is freed with its bitmaps. False when not cached.
    bool Release(int id);
    // Deletes every cached strip and mask.
    void FreeAll();
    // Makes every cached strip again from its resource (the display's depth changed).
    void Reload(CBoardWnd* board);
    const Entry* Find(int id) const;

private:
    std::array<Entry, kEntries> m_entries;
};

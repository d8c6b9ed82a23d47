/*
 * Holds exactly as many slots as needed at each append by copying into a new array, so appending
 * costs time in proportion to the count.
 */
#include "lib/tmbl/TmblPtrArray.h"

#include "lib/tmbl/TmblAlloc.h"

#include <cstring>

TmblPtrArray::~TmblPtrArray()
{
    clear();
}

void TmblPtrArray::append(void* item)
{
    auto** items = static_cast<void**>(tmblAlloc(uint32_t(sizeof(void*) * (m_count + 1))));
    if (m_count)
        std::memcpy(items, m_items, sizeof(void*) * m_count);
    items[m_count] = item;
    tmblFree(m_items);
    m_items = items;
    ++m_count;
}

void TmblPtrArray::removeAt(int32_t i)
{
    if (i < 0 || i >= m_count)
        return;
    // Closes the gap and keeps the order: removing index 1 of 4 moves 2 pointers. The block itself
    // is not shrunk.
    std::memmove(m_items + i, m_items + i + 1, sizeof(void*) * (m_count - i - 1));
    --m_count;
}

void TmblPtrArray::remove(const void* item)
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_items[i] == item) {
            removeAt(i);
            return;
        }
    }
}

void* TmblPtrArray::at(int32_t i) const
{
    // Null answers an index out of range, but can also be a stored value.
    return i >= 0 && i < m_count ? m_items[i] : nullptr;
}

void TmblPtrArray::clear()
{
    tmblFree(m_items);
    m_items = nullptr;
    m_count = 0;
}

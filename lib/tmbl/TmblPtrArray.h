#pragma once
// Array of plain pointers that grows by one slot per append; for short lists.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblPtrArray : public TmblObject
{
public:
    TmblPtrArray() = default;
    TmblPtrArray(const TmblPtrArray&) = delete;
    TmblPtrArray& operator=(const TmblPtrArray&) = delete;
    ~TmblPtrArray() override;

    void append(void* item);
    void removeAt(int32_t i);
    void remove(const void* item);
    void* at(int32_t i) const;
    void clear();
    int32_t count() const { return m_count; }

private:
    void** m_items = nullptr;
    int32_t m_count = 0;
};

#pragma once
// Doubly linked list of plain pointers; it never deletes what they point to.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

struct TmblPtrNode
{
    void* item = nullptr;
    TmblPtrNode* prev = nullptr;
    TmblPtrNode* next = nullptr;
};

class TmblPtrList : public TmblObject
{
public:
    TmblPtrList() = default;
    TmblPtrList(const TmblPtrList&) = delete;
    TmblPtrList& operator=(const TmblPtrList&) = delete;
    ~TmblPtrList() override;

    void append(void* item);
    void removeNode(TmblPtrNode* node);
    void removeAll();
    TmblPtrNode* find(const void* item) const;

    // One step of a walk: the item at position (null at the end); position moves on first, so
    // the walk survives removing the node just returned.
    static void* next(TmblPtrNode*& position);

    TmblPtrNode* head() const { return m_head; }
    TmblPtrNode* tail() const { return m_tail; }
    uint32_t count() const { return m_count; }

private:
    TmblPtrNode* m_head = nullptr;
    TmblPtrNode* m_tail = nullptr;
    uint32_t m_count = 0;
};

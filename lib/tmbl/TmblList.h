#pragma once
// Doubly linked list of library objects with separate nodes. With keepItems 0 (the usual case)
// the list deletes every item it removes, through the item's virtual destructor.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblListNode : public TmblObject
{
public:
    TmblListNode* next = nullptr;
    TmblListNode* prev = nullptr;
    TmblObject* item = nullptr;
};

class TmblListIter : public TmblObject
{
public:
    TmblListIter() = default;
    explicit TmblListIter(TmblListNode* node) : m_node(node) {}

    TmblObject* item() const { return m_node ? m_node->item : nullptr; }
    bool atEnd() const { return m_node == nullptr; }
    void next() { m_node = m_node ? m_node->next : nullptr; }
    void prev() { m_node = m_node ? m_node->prev : nullptr; }
    TmblListNode* node() const { return m_node; }
    void clear() { m_node = nullptr; }

private:
    TmblListNode* m_node = nullptr;
};

class TmblList : public TmblObject
{
public:
    explicit TmblList(uint32_t keepItems = 0) : m_keepItems(keepItems) {}
    TmblList(const TmblList&) = delete;
    TmblList& operator=(const TmblList&) = delete;
    ~TmblList() override;

    void append(TmblObject* item);
    TmblListIter first() const { return TmblListIter(m_head); }
    TmblListIter last() const { return TmblListIter(m_tail); }
    // Unlinks the node and clears the iterator; never deletes the item.
    TmblObject* unlinkAt(TmblListIter& iter);
    // unlinkAt, then deletes the item unless keepItems (the pointer returned is then dangling).
    TmblObject* removeAt(TmblListIter& iter);
    // Removes the first node holding item; the item is deleted (unless keepItems) only when it
    // was in this list, so a stray pointer never frees someone else's object.
    void remove(TmblObject* item);
    void removeAll();
    // Moves other's nodes to the tail when both lists have the same ownership.
    void appendAll(TmblList* other);

    uint32_t count() const { return m_count; }
    uint32_t keepItems() const { return m_keepItems; }

private:
    uint32_t m_count = 0;
    TmblListNode* m_head = nullptr;
    TmblListNode* m_tail = nullptr;
    uint32_t m_keepItems;
};

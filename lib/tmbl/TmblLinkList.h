#pragma once
// Intrusive list: its items are their own nodes (every socket is one, so the socket registry
// needs no separate nodes). A link is in at most one list at a time.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblLinkList;

class TmblLink : public TmblObject
{
public:
    TmblLink* next() const { return m_next; }
    TmblLink* prev() const { return m_prev; }
    TmblLinkList* owner() const { return m_owner; }

private:
    friend class TmblLinkList;
    TmblLink* m_next = nullptr;
    TmblLink* m_prev = nullptr;
    TmblLinkList* m_owner = nullptr;
};

class TmblLinkList : public TmblObject
{
public:
    explicit TmblLinkList(uint32_t keepItems = 0) : m_keepItems(keepItems) {}
    TmblLinkList(const TmblLinkList&) = delete;
    TmblLinkList& operator=(const TmblLinkList&) = delete;
    ~TmblLinkList() override;

    // Only a link that is in no list (owner, next and prev all null) is appended.
    void append(TmblLink* link);
    // Only a link of this list is unlinked; null otherwise.
    TmblLink* unlink(TmblLink* link);
    // unlink, then delete unless keepItems; a link of another list is left alone.
    void remove(TmblLink* link);
    void removeAll();

    TmblLink* head() const { return m_head; }
    TmblLink* tail() const { return m_tail; }
    uint32_t count() const { return m_count; }

private:
    uint32_t m_count = 0;
    TmblLink* m_head = nullptr;
    TmblLink* m_tail = nullptr;
    uint32_t m_keepItems;
};

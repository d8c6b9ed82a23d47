/*
 * Keeps heap copies of records in an untyped pointer list and gives them a typed view that works
 * with range-for. The list owns its copies: append makes one, and clear, assignment and the
 * destructor delete them. A pointer from last or a reference from an iterator is therefore good
 * only until the next of those.
 */
#pragma once
// A list of records of an automation message: the library's pointer list, owning copies of
// the records it is given.

#include "lib/tmbl/TmblPtrList.h"

#include <cstdint>
#include <initializer_list>

template <class Record> class ZxDdeRecordList
{
public:
    class Iterator
    {
    public:
        explicit Iterator(TmblPtrNode* node) : m_node(node) {}
        // Even a const list yields writable records; the field walks need a plain reference,
        // whether they read or write.
        Record& operator*() const { return *static_cast<Record*>(m_node->item); }
        Iterator& operator++()
        {
            m_node = m_node->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

    private:
        TmblPtrNode* m_node;
    };

    ZxDdeRecordList() = default;
    ZxDdeRecordList(std::initializer_list<Record> records)
    {
        for (const Record& r : records)
            append(r);
    }
    ZxDdeRecordList(const ZxDdeRecordList& other) { *this = other; }
    ZxDdeRecordList& operator=(const ZxDdeRecordList& other)
    {
        // Without this test, assigning a list to itself would delete the records it is about to
        // copy.
        if (this != &other) {
            clear();
            for (const Record& r : other)
                append(r);
        }
        return *this;
    }
    ~ZxDdeRecordList() { clear(); }

    void append(const Record& record) { m_list.append(new Record(record)); }
    void clear()
    {
        // The records go before the nodes, which hold the only pointers to them.
        for (TmblPtrNode* n = m_list.head(); n; n = n->next)
            delete static_cast<Record*>(n->item);
        m_list.removeAll();
    }
    uint32_t count() const { return m_list.count(); }
    bool empty() const { return m_list.count() == 0; }
    // The last record, or null.
    const Record* last() const { return m_list.tail() ? static_cast<Record*>(m_list.tail()->item) : nullptr; }

    Iterator begin() const { return Iterator(m_list.head()); }
    // An empty list has a null head, so begin equals end and a loop runs zero times.
    Iterator end() const { return Iterator(nullptr); }

private:
    TmblPtrList m_list;
};

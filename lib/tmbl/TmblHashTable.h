#pragma once
// Chained hash table that grows when it holds one entry per two buckets and shrinks when it
// holds fewer than one per ten, never below the size it was made with (at least 10).

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblHashEntry : public TmblObject
{
public:
    virtual uint32_t hashKey() const = 0;
    virtual bool matches(const void* key) const = 0;

    TmblHashEntry* nextInChain() const { return m_next; }

private:
    friend class TmblHashTable;
    friend class TmblHashIter;
    TmblHashEntry* m_next = nullptr;
    TmblHashEntry* m_prev = nullptr;
};

class TmblHashTable : public TmblObject
{
public:
    explicit TmblHashTable(uint32_t initial);
    TmblHashTable(const TmblHashTable&) = delete;
    TmblHashTable& operator=(const TmblHashTable&) = delete;
    ~TmblHashTable() override;

    TmblHashEntry* find(uint32_t hash, const void* key) const;
    void insert(TmblHashEntry* entry);
    // Unlinks the entry; does not delete it.
    TmblHashEntry* remove(TmblHashEntry* entry);
    // Removes and deletes every entry, then goes back to 10 buckets (or the minimum).
    void clear();

    uint32_t bucketCount() const { return m_bucketCount; }
    uint32_t entryCount() const { return m_entryCount; }
    TmblHashEntry* bucket(uint32_t i) const { return i < m_bucketCount ? m_buckets[i] : nullptr; }

private:
    void resize(uint32_t n);
    void link(TmblHashEntry* entry);

    uint32_t m_bucketCount;
    uint32_t m_minBuckets;
    uint32_t m_entryCount = 0;
    TmblHashEntry** m_buckets = nullptr;
    uint32_t m_frozen = 0;
};

class TmblHashIter : public TmblObject
{
public:
    TmblHashIter(const TmblHashTable& table, uint32_t startBucket = 0);
    TmblHashEntry* current() const { return m_current; }
    // Moves on; false at the end.
    bool next();

private:
    void settle();

    TmblHashEntry* m_current = nullptr;
    uint32_t m_bucket = 0;
    const TmblHashTable& m_table;
};

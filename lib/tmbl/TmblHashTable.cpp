/*
 * Entries hang in doubly linked chains, one chain per bucket, chosen by hash modulo the bucket
 * count. insert and remove change a chain and then let resize fit the array, which relinks the
 * entries; a TmblHashIter must therefore not be carried across either call. The table deletes the
 * entries still linked in clear and in its destructor, while remove hands the entry back to the
 * caller.
 */
#include "lib/tmbl/TmblHashTable.h"

#include "lib/tmbl/TmblAlloc.h"

#include <algorithm>
#include <cstring>

namespace {

TmblHashEntry** makeBuckets(uint32_t n)
{
    auto** b = static_cast<TmblHashEntry**>(tmblAlloc(uint32_t(sizeof(TmblHashEntry*) * n)));
    std::memset(b, 0, sizeof(TmblHashEntry*) * n);
    return b;
}

} // namespace

// The raised count also becomes the minimum, which works because m_bucketCount is declared before
// m_minBuckets and so is set first.
TmblHashTable::TmblHashTable(uint32_t initial)
    : m_bucketCount(std::max<uint32_t>(initial, 10)), m_minBuckets(m_bucketCount)
{
    m_buckets = makeBuckets(m_bucketCount);
}

TmblHashTable::~TmblHashTable()
{
    // Stays frozen, so the resize at the end of clear does not build an array just to free it.
    m_frozen = 1;
    clear();
    tmblFree(m_buckets);
}

// hash must equal what the wanted entry's hashKey returns, or the wrong chain is searched.
TmblHashEntry* TmblHashTable::find(uint32_t hash, const void* key) const
{
    for (TmblHashEntry* e = m_buckets[hash % m_bucketCount]; e; e = e->m_next)
        if (e->matches(key))
            return e;
    return nullptr;
}

// Linking at the front lets find meet the newest of equal keys first; a resize reverses their
// order.
void TmblHashTable::link(TmblHashEntry* entry)
{
    TmblHashEntry*& head = m_buckets[entry->hashKey() % m_bucketCount];
    entry->m_prev = nullptr;
    entry->m_next = head;
    if (head)
        head->m_prev = entry;
    head = entry;
    ++m_entryCount;
}

void TmblHashTable::insert(TmblHashEntry* entry)
{
    if (!entry)
        return;
    link(entry);
    // With 10 buckets, the fifth entry doubles the table to 20.
    if (m_entryCount * 2 >= m_bucketCount)
        resize(m_bucketCount * 2);
}

TmblHashEntry* TmblHashTable::remove(TmblHashEntry* entry)
{
    if (!entry)
        return nullptr;
    // No previous link means a chain's head or an entry that is not linked, and comparing with the
    // bucket's head tells them apart.
    if (entry->m_prev)
        entry->m_prev->m_next = entry->m_next;
    else if (m_buckets[entry->hashKey() % m_bucketCount] == entry)
        m_buckets[entry->hashKey() % m_bucketCount] = entry->m_next;
    else
        return nullptr; // not in this table
    if (entry->m_next)
        entry->m_next->m_prev = entry->m_prev;
    entry->m_next = entry->m_prev = nullptr;
    --m_entryCount;
    // With 40 buckets, going from 4 entries to 3 halves the table to 20, unless the minimum is
    // higher.
    if (m_entryCount * 10 < m_bucketCount)
        resize(m_bucketCount / 2);
    return entry;
}

void TmblHashTable::clear()
{
    uint32_t wasFrozen = m_frozen;
    // Without the freeze, remove could shrink the table and replace the array this loop walks.
    m_frozen = 1;
    for (uint32_t i = 0; i < m_bucketCount; ++i) {
        while (TmblHashEntry* e = m_buckets[i]) {
            remove(e);
            delete e;
        }
    }
    m_frozen = wasFrozen;
    resize(10);
}

void TmblHashTable::resize(uint32_t n)
{
    if (m_frozen)
        return;
    uint32_t size = std::max(m_minBuckets, n);
    if (size == m_bucketCount)
        return;
    size = std::max(size, m_entryCount * 2);
    TmblHashEntry** old = m_buckets;
    uint32_t oldCount = m_bucketCount;
    m_buckets = makeBuckets(size);
    m_bucketCount = size;
    m_entryCount = 0;
    for (uint32_t i = 0; i < oldCount; ++i) {
        TmblHashEntry* e = old[i];
        while (e) {
            // Read first, because link overwrites m_next.
            TmblHashEntry* next = e->m_next;
            link(e);
            e = next;
        }
    }
    tmblFree(old);
}

TmblHashIter::TmblHashIter(const TmblHashTable& table, uint32_t startBucket) : m_table(table)
{
    // A start out of range falls back to bucket 0; from a valid start the walk runs to the last
    // bucket and does not wrap to earlier ones.
    m_bucket = startBucket < table.bucketCount() ? startBucket : 0;
    m_current = table.bucket(m_bucket);
    settle();
}

void TmblHashIter::settle()
{
    while (!m_current && ++m_bucket < m_table.bucketCount())
        m_current = m_table.bucket(m_bucket);
}

bool TmblHashIter::next()
{
    if (!m_current)
        return false;
    m_current = m_current->m_next;
    settle();
    return m_current != nullptr;
}

/*
 * Bytes wait in a chain of ring blocks: write fills the tail block and adds more from the pool,
 * headRun shows the readable stretch at the front, and consume drops what was used and hands
 * emptied blocks back. The last block stays linked when consume empties it, so the next write
 * reuses it. The pool is shared by the queues of the process without a lock, so its users must not
 * run at the same time.
 */
#include "lib/tmbl/TmblByteQueue.h"

#include <algorithm>
#include <cstring>

namespace {

struct BlockPool
{
    TmblQueueBlock* slots[kTmblQueuePoolSlots] = {};
    // Frees just the blocks waiting in the pool; a block in a queue belongs to that queue.
    ~BlockPool()
    {
        for (auto& s : slots) {
            delete s;
            s = nullptr;
        }
    }
};

BlockPool& pool()
{
    static BlockPool p;
    return p;
}

} // namespace

TmblQueueBlock* tmblTakeQueueBlock()
{
    for (auto& s : pool().slots) {
        if (s) {
            TmblQueueBlock* b = s;
            s = nullptr;
            return b;
        }
    }
    return new TmblQueueBlock;
}

void tmblGiveQueueBlock(TmblQueueBlock* block)
{
    if (!block)
        return;
    // Reset here so that a block from the pool starts out like a new one; its data bytes stay as
    // they were.
    block->used = 0;
    block->start = 0;
    block->next = nullptr;
    for (auto& s : pool().slots) {
        if (!s) {
            s = block;
            return;
        }
    }
    delete block;
}

int tmblQueuePoolCount()
{
    int n = 0;
    for (auto* s : pool().slots)
        n += s != nullptr;
    return n;
}

uint32_t TmblQueueBlock::write(const uint8_t* bytes, uint32_t n)
{
    // The ring may take two copies: with start 8000 and used 100, 300 new bytes put 92 at offset
    // 8100 and 208 at offset 0.
    uint32_t end = uint32_t(start) + used;
    uint32_t copied = 0;
    if (end < kTmblQueueBlockSize) {
        uint32_t room = std::min(n, kTmblQueueBlockSize - end);
        std::memcpy(data + end, bytes, room);
        copied = room;
        end += room;
        if (end == kTmblQueueBlockSize)
            end = 0;
    } else {
        // The used bytes already reach the block's end or wrap, so end becomes an offset at the
        // front: start 8000 and used 500 give 308.
        end -= kTmblQueueBlockSize;
    }
    // In a full ring end equals start, and with start 0 there is no room in front; neither case
    // copies more.
    if (copied < n && start > 0 && end < start) {
        uint32_t room = std::min(n - copied, uint32_t(start) - end);
        std::memcpy(data + end, bytes + copied, room);
        copied += room;
    }
    used = uint16_t(used + copied);
    return n - copied;
}

TmblByteQueue::~TmblByteQueue()
{
    clear();
}

void TmblByteQueue::write(const void* data, uint32_t n)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t left = n;
    if (m_tail && left)
        left = m_tail->write(bytes, left);
    while (left) {
        TmblQueueBlock* block = tmblTakeQueueBlock();
        // n - left bytes are already placed, so the new block continues there: 20000 bytes into an
        // empty queue fill blocks of 8192, 8192 and 3616.
        left = block->write(bytes + (n - left), left);
        if (m_tail)
            m_tail->next = block;
        else
            m_head = block;
        m_tail = block;
    }
}

uint32_t TmblByteQueue::size() const
{
    uint32_t n = 0;
    for (TmblQueueBlock* b = m_head; b; b = b->next)
        n += b->used;
    return n;
}

void TmblByteQueue::consume(uint32_t n)
{
    while (m_head && n) {
        TmblQueueBlock* b = m_head;
        if (n >= b->used) {
            n -= b->used;
            b->used = 0;
            b->start = 0;
        } else {
            b->start = uint16_t((b->start + n) % kTmblQueueBlockSize);
            b->used = uint16_t(b->used - n);
            n = 0;
        }
        if (b->used == 0 && b->next) {
            m_head = b->next;
            tmblGiveQueueBlock(b);
        } else if (b->used == 0) {
            // Without this, a request for more bytes than are queued would loop forever on the
            // empty last block.
            break;
        }
    }
}

void TmblByteQueue::appendQueue(TmblByteQueue& other)
{
    // Appending a queue to itself would not end, since each run consumed has just been written
    // again at the tail.
    if (&other == this)
        return;
    const uint8_t* run;
    while (uint32_t n = other.headRun(run)) {
        write(run, n);
        other.consume(n);
    }
}

void TmblByteQueue::clear()
{
    while (m_head) {
        TmblQueueBlock* next = m_head->next;
        tmblGiveQueueBlock(m_head);
        m_head = next;
    }
    m_tail = nullptr;
}

uint32_t TmblByteQueue::headRun(const uint8_t*& bytes) const
{
    if (!m_head || !m_head->used) {
        bytes = nullptr;
        return 0;
    }
    bytes = m_head->data + m_head->start;
    // The run stops at the block's end when the bytes wrap: start 8000 and used 500 give 192 now,
    // and 308 once those are consumed.
    return std::min<uint32_t>(uint32_t(m_head->start) + m_head->used, kTmblQueueBlockSize) - m_head->start;
}

int TmblByteQueue::blockCount() const
{
    int n = 0;
    for (TmblQueueBlock* b = m_head; b; b = b->next)
        ++n;
    return n;
}

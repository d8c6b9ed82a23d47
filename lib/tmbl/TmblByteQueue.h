#pragma once
// Queue of outgoing bytes in 8192-byte ring blocks. The socket writes straight from the head
// block's ring, so bytes are copied once, into the queue. Free blocks wait in a process-wide
// pool of up to 1024 blocks so that steady traffic does not allocate.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

constexpr uint32_t kTmblQueueBlockSize = 8192;
constexpr int kTmblQueuePoolSlots = 1024;

class TmblQueueBlock : public TmblObject
{
public:
    uint8_t data[kTmblQueueBlockSize];
    uint16_t used = 0;
    uint16_t start = 0;
    TmblQueueBlock* next = nullptr;

    // Copies what fits into the ring; returns how many bytes did not fit.
    uint32_t write(const uint8_t* bytes, uint32_t n);
};

class TmblByteQueue : public TmblObject
{
public:
    TmblByteQueue() = default;
    TmblByteQueue(const TmblByteQueue&) = delete;
    TmblByteQueue& operator=(const TmblByteQueue&) = delete;
    ~TmblByteQueue() override;

    void write(const void* data, uint32_t n);
    uint32_t size() const;
    void consume(uint32_t n);
    // Moves all of other's bytes to this queue's end.
    void appendQueue(TmblByteQueue& other);
    void clear();

    // The head block's contiguous readable bytes; 0 when the queue is empty.
    uint32_t headRun(const uint8_t*& bytes) const;
    int blockCount() const;

private:
    TmblQueueBlock* m_head = nullptr;
    TmblQueueBlock* m_tail = nullptr;
};

TmblQueueBlock* tmblTakeQueueBlock();
void tmblGiveQueueBlock(TmblQueueBlock* block);
// Free blocks held by the pool now.
int tmblQueuePoolCount();

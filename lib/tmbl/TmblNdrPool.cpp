/*
 * Caches up to five free blocks of the standard size. Taking empties the first filled slot and
 * giving fills the first empty one; when no slot serves, or for another size, both fall back to
 * the heap.
 */
#include "lib/tmbl/TmblNdrPool.h"

#include "lib/tmbl/TmblAlloc.h"

namespace {

struct Pool
{
    uint8_t* slots[kTmblNdrPoolSlots] = {};
    ~Pool() { drain(); }
    void drain()
    {
        for (auto& s : slots) {
            tmblFree(s);
            s = nullptr;
        }
    }
};

Pool& ndrPool()
{
    static Pool p;
    return p;
}

} // namespace

uint8_t* tmblNdrTakeBlock(uint32_t size)
{
    if (size == kTmblNdrBlockSize) {
        for (auto& s : ndrPool().slots) {
            if (s) {
                uint8_t* block = s;
                s = nullptr;
                return block;
            }
        }
    }
    return static_cast<uint8_t*>(tmblAlloc(size));
}

void tmblNdrGiveBlock(uint8_t* block, uint32_t size)
{
    if (!block)
        return;
    // The size must be the one the block was taken with, since it alone decides between slot and
    // heap.
    if (size == kTmblNdrBlockSize) {
        for (auto& s : ndrPool().slots) {
            if (!s) {
                s = block;
                return;
            }
        }
    }
    tmblFree(block);
}

int tmblNdrPoolCount()
{
    int n = 0;
    for (auto* s : ndrPool().slots)
        n += s != nullptr;
    return n;
}

void tmblNdrPoolDrain()
{
    ndrPool().drain();
}

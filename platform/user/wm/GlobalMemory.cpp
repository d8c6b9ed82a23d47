// Global memory blocks, as the clipboard hands them around: movable blocks behind a handle and
// fixed blocks whose handle is their address.

#include "platform/base/HandleTable.h"
#include "platform/user/wm/WmInternal.h"

#include <cstring>
#include <map>

namespace win {

namespace {

constexpr size_t kMaxBlock = size_t(1) << 30;

struct Block
{
    std::vector<BYTE> bytes;
    int locks = 0;
};

struct Memory
{
    std::mutex mutex;
    HandleTable<Block> movable;
    std::map<const void*, std::shared_ptr<Block>> fixed;
};

Memory& Mem()
{
    static auto* m = new Memory;
    return *m;
}

// Movable handles carry a generation above bit 20; fixed ones are heap addresses, which never
// collide with small table values.
std::shared_ptr<Block> FindBlock(HGLOBAL h, bool& fixed)
{
    Memory& m = Mem();
    auto it = m.fixed.find(h);
    if (it != m.fixed.end()) {
        fixed = true;
        return it->second;
    }
    fixed = false;
    return m.movable.find(reinterpret_cast<uintptr_t>(h));
}

// Runs use with the handle's block (null when there is none) and whether it is fixed, under the
// lock.
template <typename Use> auto WithBlock(HGLOBAL h, Use use)
{
    Memory& m = Mem();
    std::lock_guard lock(m.mutex);
    bool fixed = false;
    const std::shared_ptr<Block> block = FindBlock(h, fixed);
    return use(block.get(), fixed);
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes)
{
    if (bytes > kMaxBlock) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto block = std::make_shared<Block>();
    block->bytes.assign(std::max<size_t>(bytes, 1), 0);
    block->bytes.resize(bytes);
    block->bytes.shrink_to_fit();
    Memory& m = Mem();
    std::lock_guard lock(m.mutex);
    if (flags & GMEM_MOVEABLE)
        return reinterpret_cast<HGLOBAL>(m.movable.add(block));
    if (block->bytes.empty())
        block->bytes.reserve(1); // a unique address even for no bytes
    const void* address = block->bytes.data();
    m.fixed[address] = block;
    return reinterpret_cast<HGLOBAL>(const_cast<void*>(address));
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, size_t bytes, UINT flags)
{
    if (bytes > kMaxBlock)
        return nullptr;
    return WithBlock(memory, [&](Block* block, bool fixed) -> HGLOBAL {
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        if (fixed) {
            // A fixed block cannot move: it only shrinks or keeps its size in place.
            if (bytes > block->bytes.capacity())
                return nullptr;
            size_t old = block->bytes.size();
            block->bytes.resize(bytes);
            if ((flags & GMEM_ZEROINIT) && bytes > old)
                std::memset(block->bytes.data() + old, 0, bytes - old);
            return memory;
        }
        if (block->locks > 0)
            return nullptr;
        block->bytes.resize(bytes, 0);
        return memory;
    });
}

LPVOID GlobalLock(HGLOBAL memory)
{
    return WithBlock(memory, [&](Block* block, bool fixed) -> LPVOID {
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        if (fixed)
            return memory;
        ++block->locks;
        return block->bytes.empty() ? nullptr : block->bytes.data();
    });
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    return WithBlock(memory, [](Block* block, bool fixed) -> BOOL {
        if (!block || fixed || block->locks == 0)
            return FALSE;
        return --block->locks > 0 ? TRUE : FALSE;
    });
}

size_t GlobalSize(HGLOBAL memory)
{
    return WithBlock(memory, [](Block* block, bool) { return block ? block->bytes.size() : size_t(0); });
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    return WithBlock(memory, [&](Block* block, bool fixed) -> HGLOBAL {
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return memory;
        }
        if (fixed)
            Mem().fixed.erase(memory);
        else
            Mem().movable.remove(reinterpret_cast<uintptr_t>(memory));
        return nullptr;
    });
}

} // namespace win

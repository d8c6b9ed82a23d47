/*
 * Keeps DDE data blocks in a process-wide handle table. Both ways of creating a block end in one
 * routine that checks the size, fills the block and registers it. Lookups share ownership, so a
 * block someone has found outlives the freeing of its handle.
 */
#include "platform/ipc/DdeDataTable.h"

#include <cstring>

namespace win::ipc {

DdeDataTable& DdeDataTable::Get()
{
    static DdeDataTable* t = new DdeDataTable;
    return *t;
}

HDDEDATA DdeDataTable::create(DWORD instance, const uint8_t* src, DWORD cb, DWORD offset, UINT format,
                              bool appOwned)
{
    // Added in 64 bits, since a cb of 0xFFFFFFFF with offset 1 would wrap to 0 in a DWORD and pass
    // the limit.
    uint64_t size = uint64_t(cb) + offset;
    if (size > kMaxDdeDataBytes)
        return nullptr;
    auto data = std::make_shared<DdeData>();
    data->instance = instance;
    data->format = format;
    data->appOwned = appOwned;
    // With cb 4 and offset 2 the block has 7 bytes: two zeros, the four from src and the uncounted
    // zero; size() gives 6.
    data->block.assign(static_cast<size_t>(size) + 1, 0);
    if (src && cb)
        std::memcpy(data->block.data() + offset, src, cb);
    return reinterpret_cast<HDDEDATA>(m_table.add(std::move(data)));
}

HDDEDATA DdeDataTable::create(DWORD instance, std::span<const uint8_t> bytes, UINT format)
{
    if (bytes.size() > kMaxDdeDataBytes)
        return nullptr;
    return create(instance, bytes.data(), static_cast<DWORD>(bytes.size()), 0, format, false);
}

std::shared_ptr<DdeData> DdeDataTable::find(HDDEDATA h) const
{
    return h ? m_table.find(reinterpret_cast<uintptr_t>(h)) : nullptr;
}

bool DdeDataTable::free(HDDEDATA h)
{
    return h && m_table.remove(reinterpret_cast<uintptr_t>(h)) != nullptr;
}

void DdeDataTable::freeInstance(DWORD instance)
{
    std::vector<uintptr_t> mine;
    // Handles are gathered first, so the table is not changed while forEach walks it.
    m_table.forEach([&](uintptr_t h, const std::shared_ptr<DdeData>& d) {
        if (d->instance == instance)
            mine.push_back(h);
    });
    for (uintptr_t h : mine)
        m_table.remove(h);
}

} // namespace win::ipc

#pragma once
// Data handles of the DDE library. Each block keeps one zero byte after its end that its size
// does not count. Handles carry a generation, so a freed handle never names a later block.

#include "platform/base/HandleTable.h"
#include "platform/ipc/Ipc.h"

#include <memory>
#include <span>
#include <vector>

namespace win::ipc {

struct DdeData
{
    DWORD instance = 0;
    UINT format = 0;
    bool appOwned = false;
    std::vector<uint8_t> block; // size + 1 bytes, the last one 0
    DWORD size() const { return static_cast<DWORD>(block.size() - 1); }
};

class DdeDataTable
{
public:
    static DdeDataTable& Get();

    // cb bytes of src (zeros when null) at offset; null when the size passes kMaxDdeDataBytes.
    HDDEDATA create(DWORD instance, const uint8_t* src, DWORD cb, DWORD offset, UINT format, bool appOwned);
    HDDEDATA create(DWORD instance, std::span<const uint8_t> bytes, UINT format);
    std::shared_ptr<DdeData> find(HDDEDATA h) const;
    bool free(HDDEDATA h);
    // Frees every handle of an instance that ends.
    void freeInstance(DWORD instance);

private:
    HandleTable<DdeData> m_table;
};

} // namespace win::ipc

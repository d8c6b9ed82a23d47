#pragma once
// One file of one in-place transfer, on either side: the header that travels in every packet
// (transfer id, owner, name, size) and what only this side knows (the local path, the member an
// own offer went to, whether the file is wanted as a preview, the data once read or received).

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class CTransferFile : public TmblObject
{
public:
    // Longest name a writer sends (the length field's range) and a reader accepts.
    static constexpr size_t kNameWriteLimit = 32767;
    static constexpr uint32_t kNameReadLimit = 512;

    // Stores the path and takes the name from the part behind its last separator.
    void SetPath(const std::string& path);

    // The header: u32 transfer id, u32 owner, u16 name length and bytes, u32 size.
    void Write(TmblNdrStream& stream) const;
    // False when the header is cut short or its name is longer than 512 bytes; the fields read
    // before the failure are kept (a report may name them).
    [[nodiscard]] bool Read(TmblNdrStream& stream);

    // Transfer id 0 never matches: it is the empty header of a refusal.
    bool SameTransfer(uint32_t transferId, uint32_t owner) const
    {
        return m_transferId != 0 && m_transferId == transferId && m_owner == owner;
    }
    bool IsOwnOffer() const { return m_target != 0; }

    uint32_t m_owner = 0;
    uint32_t m_transferId = 0;
    std::string m_name;
    std::string m_path;
    uint32_t m_size = 0;
    TmblBuffer m_data;
    // The member an own offer went to; 0 for another member's accepted offer.
    uint32_t m_target = 0;
    bool m_preview = false;
};

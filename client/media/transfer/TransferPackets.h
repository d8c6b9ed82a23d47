#pragma once
// The in-place transfer's packet: a whisper's data block of block type 6, subtype 1, the packet
// type, then the type's body. Names and values as the wire has them.

#include <cstdint>

namespace transfer {

constexpr uint8_t kBlockType = 6;
constexpr uint8_t kBlockSubtype = 1;

enum PacketType : uint8_t
{
    XFER_OFFER = 0,
    XFER_ACCEPT = 1,
    XFER_DATA = 2,
    XFER_ERROR = 3,
};

enum ErrorCode : uint8_t
{
    XFER_ERR_PROTOCOL = 2,
    XFER_ERR_UNREADABLE = 3,
    XFER_ERR_CHANGED = 4,
    XFER_ERR_WITHDRAWN = 5,
    XFER_ERR_BUSY = 6,
};

// Largest file that travels in place; larger ones go peer to peer.
constexpr uint32_t kLargestInPlaceFile = 130048;
// Own offers kept at most; a newer one pushes the oldest out.
constexpr int kMostOutstandingOffers = 50;

} // namespace transfer

// Decodes arbitrary bytes as every automation message in both forms, as a client's poke or a
// service's answer could carry them; what decodes is encoded again, to exactly its measured size.

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Each input is tried against sixty combinations, the thirty listed codes in two forms, with a
// fresh message for each so that no decoded state carries over. A code that cannot be created
// traps, while bytes that a message refuses just move the loop on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A code added here must be one that ZxDdeMessage::create knows in both forms; otherwise the
    // first input traps, whatever its bytes.
    static const int32_t codes[] = {
        kZxDdeConnectCommunity,
        kZxDdeNavigate,
        kZxDdeDisconnectCommunity,
        kZxDdePlaceInfo,
        kZxDdeQueryPlaces,
        kZxDdeEnterRoom,
        kZxDdeLeaveRoom,
        kZxDdeMove,
        kZxDdeMoveError,
        kZxDdeSay,
        kZxDdeSend,
        kZxDdeAlert,
        kZxDdeStart1on1,
        kZxDdeBreak1on1,
        kZxDdeStartGroup,
        kZxDdeBreakGroup,
        kZxDdeJoinGroup,
        kZxDdeLeaveGroup,
        kZxDdeGroupError,
        kZxDdeMyPosition,
        kZxDdeMyInfo,
        kZxDdeSetPresenceIdentity,
        kZxDdeSetPresenceFace,
        kZxDdePresenceInfo,
        kZxDdeGroupInfo,
        kZxDdeIdInfo,
        kZxDdeVersion,
        kZxDdeGameHandle,
        kZxDdeGameSlots,
        kZxDdeGameState,
    };
    for (int32_t code : codes) {
        for (int32_t form : {ZxDdeMessage::kServiceForm, ZxDdeMessage::kClientForm}) {
            std::unique_ptr<ZxDdeMessage> message(ZxDdeMessage::create(code, form));
            if (!message)
                __builtin_trap();
            if (!message->decode(data, static_cast<uint32_t>(size)))
                continue;
            uint32_t length = 0;
            message->encode(&length);
            // The length is held against encodedSize(), not against the input's size, so a message
            // may decode from input of another length without a trap.
            if (length != message->encodedSize())
                __builtin_trap();
        }
    }
    return 0;
}

/*
 * Takes the in-place transfer calls and does nothing with them but leave a trace note, so no state
 * changes between calls.
 */
#include "client/app/standins/MediaStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

void MediaStandIn::EnableTransferDialogs(bool /*enable*/)
{
    NotBuiltYet(Neighbour::InPlaceTransfer, "EnableTransferDialogs");
}

bool MediaStandIn::OnRequestDone(uint32_t /*number*/, uint16_t /*code*/)
{
    NotBuiltYet(Neighbour::InPlaceTransfer, "OnRequestDone");
    // An empty initialiser gives false for a bool: the finished request is not claimed here.
    return {};
}

void MediaStandIn::OnOffer(uint32_t /*number*/, const TmblList& /*list*/)
{
    NotBuiltYet(Neighbour::InPlaceTransfer, "OnOffer");
}

void MediaStandIn::OnWhisperData(uint32_t /*senderId*/, const std::string& /*name*/,
                                 const TmblBuffer& /*data*/)
{
    NotBuiltYet(Neighbour::InPlaceTransfer, "OnWhisperData");
}

#pragma once
// The last step of every place-operation request: the operation goes out through the local
// member's place link.

#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxMember.h"

#include <cstdint>

// build writes the operation into a fresh ZXM_PLACE_OP message (with one of the builders of
// ZxPlaceOps.h). Answers kZxSent, kZxNotEntered when myself has no link, else kZxRefused.
//
//     return sendOperation(*myself, [&](ZxOutMsg& m) { buildJoin(m, myself->id(), target->id()); });
template <typename Build> uint32_t sendOperation(ZxMember& myself, Build&& build)
{
    ZxOutMsg m(ZXM_PLACE_OP);
    build(m);
    return zxSentOrNotEntered(myself.send(m));
}

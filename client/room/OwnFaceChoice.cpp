#include "client/room/OwnFaceChoice.h"

#include "client/room/CMyselfWnd.h"
#include "platform/base/Trace.h"

#include <string>

// The face handling of the own avatar (CMyselfWnd::SetFace, CMyselfWnd::SetFlip) is not here yet:
// until it is, the choice is only traced.
void ChooseOwnFace(CMyselfWnd&, int face)
{
    win::trace::Write("room view: no face handling for face " + std::to_string(face));
}

void ChooseOwnFlip(CMyselfWnd&, int axis)
{
    win::trace::Write("room view: no face handling for flip " + std::to_string(axis));
}

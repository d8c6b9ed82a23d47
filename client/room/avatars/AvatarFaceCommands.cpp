/*
 * Turns the face and flip commands into calls on the own avatar's window. Run first asks Handles,
 * so other commands come back as false, and RunForLocalMember finds the member's window before it
 * hands over to Run.
 */
#include "client/room/avatars/AvatarFaceCommands.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "lib/zx/place/ZxMember.h"

namespace {

// The face a command chooses, 0 for a flip.
int FaceOf(win::UINT command)
{
    switch (command) {
    case kCmdFaceNormal:
        return 1;
    case kCmdFaceHappy:
        return 2;
    case kCmdOwnMenuAngry:
        return 3;
    case kCmdOwnMenuSad:
        return 4;
    default:
        return 0;
    }
}

} // namespace

bool AvatarFaceCommands::Handles(win::UINT command)
{
    // FaceOf gives 0 for the flips just as for unknown commands, so the flips have to be named
    // here.
    return FaceOf(command) != 0 || command == kCmdFlipHorizontally || command == kCmdFlipVertically;
}

bool AvatarFaceCommands::Run(CMyselfWnd& own, win::UINT command)
{
    if (!Handles(command))
        return false;
    // Still true, so the caller takes the command as dealt with.
    if (own.destroyPending)
        return true;
    // Handles has let only faces and the two flips through, so face 0 means a flip, and one that
    // is not horizontal must be vertical, axis 1.
    if (const int face = FaceOf(command))
        own.SetFace(face);
    else
        own.SetFlip(command == kCmdFlipHorizontally ? 0 : 1);
    return true;
}

bool AvatarFaceCommands::RunForLocalMember(const ZxMember* myself, win::UINT command)
{
    auto* own = dynamic_cast<CMyselfWnd*>(CMemberWnd::WindowOf(myself));
    return own && Run(*own, command);
}

#pragma once
// The face and flip commands of the own avatar: the same from the own window's menu and from the
// chat window's Avatars menu.

#include "platform/base/WinTypes.h"

class CMyselfWnd;
class ZxMember;

class AvatarFaceCommands
{
public:
    static constexpr win::UINT kNormal = 32793;
    static constexpr win::UINT kHappy = 32794;
    static constexpr win::UINT kAngry = 32806;
    static constexpr win::UINT kSad = 32807;
    static constexpr win::UINT kFlipHorizontally = 32861;
    static constexpr win::UINT kFlipVertically = 32862;

    static bool Handles(win::UINT command);
    // Runs the command on the own window; false when it is none of these. Nothing happens while
    // the window's destruction is pending.
    static bool Run(CMyselfWnd& own, win::UINT command);
    // The same on the local member's own window, for the chat window; false when the member has
    // none or the command is none of these.
    static bool RunForLocalMember(const ZxMember* myself, win::UINT command);
};

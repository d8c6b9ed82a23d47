#pragma once
// The face and flip commands of the own avatar, by the own window's menu's numbers; the chat
// window hands its Avatars menu's commands on as these.

#include "platform/base/WinTypes.h"

class CMyselfWnd;
class ZxMember;

class AvatarFaceCommands
{
public:
    static bool Handles(win::UINT command);
    // Runs the command on the own window; false when it is none of these. Nothing happens while
    // the window's destruction is pending.
    static bool Run(CMyselfWnd& own, win::UINT command);
    // The same on the local member's own window, for the chat window; false when the member has
    // none or the command is none of these.
    static bool RunForLocalMember(const ZxMember* myself, win::UINT command);
};

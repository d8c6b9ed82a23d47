#pragma once
// The pictures the avatar windows share: each is loaded from the resource library the first time
// a window asks for it and then kept for every window. The faces stay until the program ends;
// the game table's default picture and the tour pictures go at exit through their own calls.

#include "picture/CDib.h"

#include <map>
#include <memory>

class AvatarPictures
{
public:
    // The one set of the user-interface thread.
    static AvatarPictures& Shared();

    // Null when the resource cannot be loaded (the window then draws nothing). Every window
    // turns the picture (CDib::SetMirror) before it draws it.
    CDib* Get(win::WORD id);
    // The own window's face: an object of its own, so that its turns are never another member's.
    CDib* OwnFace(win::WORD id);

    // The game table's default picture (FreeMemberPictures) and the tour pictures
    // (FreeGroupPictures); a later use loads them again.
    void FreeMemberPictures();
    void FreeGroupPictures();
    // Everything, so that the next use loads from the current resource module again.
    void FreeAll();

private:
    void Free(win::WORD id);

    // Pictures that failed to load are kept empty, so a paint does not ask the library again.
    std::map<win::WORD, std::unique_ptr<CDib>> m_pictures;
    std::unique_ptr<CDib> m_ownFace;
    win::WORD m_ownFaceId = 0;
};

#pragma once
// What the avatar windows' own actions need beyond the avatar and occupant sites: the auditorium
// row's seats for the own avatar's drops, the game registry, the face settings and the in-place
// file transfer for files dropped on members. The client core serves it; the avatar windows are
// made with it.

#include "platform/base/WinTypes.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <string>

class ZxGroup;

class IAvatarActionSite
{
public:
    virtual ~IAvatarActionSite() = default;

    // ---- the auditorium row (CRowWnd, CEmptySeatWnd) ----
    // The window is an empty seat's window inside the row's window.
    virtual bool IsEmptySeatWindow(ZxGroup& row, win::HWND window) = 0;
    // The seat under a screen point of the row's window (CRowWnd::SeatFromPoint); 0 for none.
    virtual uint16_t SeatFromPoint(ZxGroup& row, win::POINT screen) = 0;

    // ---- games ----
    // The game control of that class id text is registered on this computer.
    virtual bool IsGameRegistered(const std::string& classId) = 0;

    // ---- faces ("SelFace" is read through the avatar site) ----
    virtual void SetSelectedFace(int face) = 0;
    // The picture file of face 1 to 4 ("PictureNormal", "PictureHappy", "PictureAngry",
    // "PictureSad"), a relative one already taken against the program folder; empty when unset.
    virtual std::string FacePictureFile(int face) = 0;
    virtual void ClearFacePictureFile(int face) = 0;

    // ---- sending files (the in-place transfer) ----
    // The setting "EnableSendingFiles".
    virtual bool SendingFilesEnabled() = 0;
    // A Send File dialog is open (the transfer's busy flag).
    virtual bool IsSendFileOpen() = 0;
    // CInPlaceTransfer::SendFileTo: opens the Send File dialog for the member; file may be empty.
    virtual void SendFileTo(const std::string& file, uint32_t memberId, const std::string& memberName) = 0;
};

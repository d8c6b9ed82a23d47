#pragma once
// What the avatar windows' own actions ask of the program: the empty seats of the auditorium
// row's strip, the game registry, the face settings of the application, and the in-place
// transfer's Send File dialog.

#include "client/room/avatars/IAvatarActionSite.h"

#include <cstdint>
#include <string>

class CRarozedApp;
class ProgramInPlaceTransfer;

class ProgramAvatarActionSite : public IAvatarActionSite
{
public:
    // Both outlive this object; the in-place transfer's manager opens the Send File dialog
    // (without one, null, files cannot be sent).
    ProgramAvatarActionSite(CRarozedApp& app, ProgramInPlaceTransfer* transfers)
        : m_app(app), m_transfers(transfers)
    {
    }

    // ---- the auditorium row ----
    bool IsEmptySeatWindow(ZxGroup& row, win::HWND window) override;
    uint16_t SeatFromPoint(ZxGroup& row, win::POINT screen) override;

    // ---- games ----
    bool IsGameRegistered(const std::string& classId) override;

    // ---- faces: "SelFace" and "PictureNormal" to "PictureSad" ----
    void SetSelectedFace(int face) override;
    std::string FacePictureFile(int face) override;
    void ClearFacePictureFile(int face) override;

    // ---- sending files ----
    bool SendingFilesEnabled() override;
    bool IsSendFileOpen() override;
    void SendFileTo(const std::string& file, uint32_t memberId, const std::string& memberName) override;

private:
    CRarozedApp& m_app;
    ProgramInPlaceTransfer* m_transfers;
};

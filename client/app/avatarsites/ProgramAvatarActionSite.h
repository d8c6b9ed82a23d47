#pragma once
// What the avatar windows' own actions ask of the program: the empty seats of the auditorium
// row's strip, the game registry, the face settings of the application and its boxes. The
// in-place file transfer is not built yet: no Send File dialog opens, and that is traced once.

#include "client/room/avatars/IAvatarActionSite.h"

#include <cstdint>
#include <string>

class CRarozedApp;

class ProgramAvatarActionSite : public IAvatarActionSite
{
public:
    // app outlives this object.
    explicit ProgramAvatarActionSite(CRarozedApp& app) : m_app(app) {}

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

    // ---- boxes: the application's, with the modal state around them ----
    void ShowMessageBox(unsigned prefixId, unsigned formatId, const std::string& value) override;

private:
    CRarozedApp& m_app;
};

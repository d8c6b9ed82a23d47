#pragma once
// What the avatar windows ask of the program: the place's view geometry and avatars-shown flag,
// the settings that choose their pictures and sizes, the ignore list and display names of the
// application, the auditorium rows' strips, the status picture and the chat window's balloons
// and side pane.

#include "client/room/occupants/IAvatarSite.h"

class CRarozedApp;
class IProgramChatWindow;
class IScreenSize;
class IStatusPicture;

class ProgramAvatarSite : public IAvatarSite
{
public:
    // Each outlives this object.
    ProgramAvatarSite(CRarozedApp& app, IProgramChatWindow& chat, IScreenSize& screen,
                      IStatusPicture& status)
        : m_app(app), m_chat(chat), m_screen(screen), m_status(status)
    {
    }

    // ---- the place's view: CPlace::GetViewOrigin, its size and CPlace::GetFlags ----
    win::POINT GetViewOrigin() override;
    win::SIZE GetViewSize() override;
    bool AvatarsShown() override;

    // ---- settings ----
    bool ShowMyRow() override;
    bool ImagesAutoLoad() override;
    int SelectedFace() override;
    bool BigFaces() override;
    bool ViewBigHeads() override;
    AvatarMetrics Metrics() override;
    win::POINT SavedOwnPosition() override;

    // ---- the application ----
    bool IsIgnored(const ZxMember& member) override;
    std::string GetElementName(const ZxElement& element) override;
    win::CWnd* GetRowWindow(ZxGroup& row) override;
    win::RECT GetRowSeatRect(ZxGroup& row, uint16_t seat) override;
    win::CWnd* GetSidePaneParent() override;
    void SetSidePane(win::CWnd* rowWnd) override;
    void RemoveSidePane(win::CWnd* rowWnd) override;
    void SetStatusPictureState(int state) override;
    CBalloonManager* GetBalloonManager() override;

private:
    CRarozedApp& m_app;
    IProgramChatWindow& m_chat;
    IScreenSize& m_screen;
    IStatusPicture& m_status;
};

#pragma once
// The Tour Setup dialog in the program: the application answers it (its settings and their save,
// its Guide a Tour command and the state of that command in the chat window's menu bar,
// the place, the own avatar's window), and the picture chooser is the community features' gallery
// unless another is given; the boxes are the application's. Set Up Tour runs the dialog over the chat window.

#include "client/community/gallery/CAvatarGalleryDlg.h"
#include "client/core/commands/ITourSetupCommands.h"
#include "client/room/toursetup/ITourSetupSite.h"

class CRarozedApp;
class IOccupantSite;
class IProgramChatWindow;
class IRoomApp;

class ProgramTourSetupSite : public ITourSetupSite, public ITourSetupCommands
{
public:
    // Each outlives this object.
    ProgramTourSetupSite(CRarozedApp& app, IProgramChatWindow& chat, IOccupantSite& occupants, IRoomApp& roomApp);

    // The chooser the dialog runs; null puts the gallery back. It outlives its use.
    void UseGallery(IAvatarGallery* gallery) { m_gallery = gallery; }
    // Runs the dialog modally, owned by the chat window while there is one.
    void RunTourSetup() override;

    // ---- ITourSetupSite ----
    CAppSettings& Settings() override;
    void SaveAllSettings() override;
    bool CanGuideTour() override;
    void GuideTour() override;
    bool PlaceHasId() override;
    win::CWnd* PlaceView() override;
    win::RECT RoomRect() override;
    CZxWnd* MyselfWnd() override;
    bool OwnsTourOrGame() override;
    IAvatarGallery& Gallery() override;
    IOccupantSite& Occupants() override { return m_occupants; }

private:
    CRarozedApp& m_app;
    IProgramChatWindow& m_chat;
    IOccupantSite& m_occupants;
    IRoomApp& m_roomApp;
    CAvatarGalleryDlg m_galleryDialog;
    IAvatarGallery* m_gallery = nullptr;
};

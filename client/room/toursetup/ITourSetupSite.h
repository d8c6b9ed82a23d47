#pragma once
// What the Tour Setup dialog needs of the application around it: the settings it edits and saves,
// the information box, the Guide a Tour command and its menu state, the place the preview can be
// dropped into, the own avatar's window and the picture chooser.

#include "platform/framework/CWnd.h"

#include <string>

class CAppSettings;
class CZxWnd;
class IAvatarGallery;
class IOccupantSite;

class ITourSetupSite
{
public:
    virtual ~ITourSetupSite() = default;

    virtual CAppSettings& Settings() = 0;
    // Writes every setting to the settings file.
    virtual void SaveAllSettings() = 0;
    // The chat window's menu bar exists and "Guide a Tour" in it is enabled and not checked.
    virtual bool CanGuideTour() = 0;
    // The application's Guide a Tour command.
    virtual void GuideTour() = 0;
    // The current place has its server id.
    virtual bool PlaceHasId() = 0;
    // The place's view window, null outside a place, and the room's rectangle in its client
    // coordinates.
    virtual win::CWnd* PlaceView() = 0;
    virtual win::RECT RoomRect() = 0;
    // The own avatar's window; null while there is none.
    virtual CZxWnd* MyselfWnd() = 0;
    // The local member already owns a tour or a game group.
    virtual bool OwnsTourOrGame() = 0;
    virtual IAvatarGallery& Gallery() = 0;
    // Where the previews, which drag like avatars, stand among the room's windows.
    virtual IOccupantSite& Occupants() = 0;
};

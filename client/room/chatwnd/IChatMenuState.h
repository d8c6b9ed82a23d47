#pragma once
// What the chat window's menu adaptation reads when a popup of its menu bar opens besides the
// application's state: its browser flag, where the local member stands and what it may do, the
// edition's avatar switch and the mood settings; and the two things it asks of the favourite
// places when their popup opens.

#include "client/core/neighbours/IPlaceElements.h"
#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

#include <cstdint>
#include <optional>
#include <string>

class IChatMenuState
{
public:
    virtual ~IChatMenuState() = default;

    // The application's embedded-browser flag.
    virtual bool IsEmbeddedBrowser() = 0;
    virtual bool IsAuditoriumPlace() = 0;

    // ---- the local member (0, false and none while there is none) ----
    // CMember::IsInRoom: it stands within the place's room container.
    virtual bool IsInRoom() = 0;
    // The kind of the group the local member stands in, none outside groups (in the room
    // container, in the outside list, or nowhere).
    virtual std::optional<GroupKind> GetParentGroupKind() = 0;
    // It owns that group.
    virtual bool LeadsParentGroup() = 0;
    // Its base member type (the type word without its flag bits).
    virtual uint32_t GetBaseMemberType() = 0;

    // ---- faces ----
    // The edition takes avatars from the server's avatar service (IsUseAvatarService).
    virtual bool UsesAvatarService() = 0;
    // The settings' PictureNormal, PictureHappy, PictureAngry and PictureSad.
    virtual std::string GetMoodPicture(int mood) = 0;
    // The settings' SelFace: 1 Normal, 2 Happy, 3 Angry, 4 Sad.
    virtual int GetCurrentMood() = 0;

    // ---- favourite places ----
    // Destroys the application's places window when it exists.
    virtual void DestroyPlacesWindow() = 0;
    // CPlacesHistory::FillMenu: the favourites' items of the Favorite Places popup.
    virtual void FillFavouritesMenu(win::HMENU menu) = 0;
};

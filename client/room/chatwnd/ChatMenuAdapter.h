#pragma once
// The chat window's popup menus as they open (WM_INITMENUPOPUP): the enter, game and tour
// commands named for where the local member stands, the File and View items this client does
// not offer, the Tools and Auditorium items the member's role allows, the favourite places
// refilled, and the avatar items (flips and moods) while the member's avatar is in the room.
// The frame's command update runs after it, so the rules only name, add and remove items.

#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

class IChatMenuState;

class ChatMenuAdapter
{
public:
    // ---- commands the rules name ----
    static constexpr win::UINT kEnterRoom = 32782;
    static constexpr win::UINT kStartGame = 32833;
    static constexpr win::UINT kGuideTour = 32789;
    static constexpr win::UINT kBackToDirectory = 32851;
    static constexpr win::UINT kReturnToDirectory = 32865;
    static constexpr win::UINT kQuit = 32880;
    static constexpr win::UINT kTextOnlyLayout = 32848;
    static constexpr win::UINT kBroadcast = 32800;
    static constexpr win::UINT kEventManagement = 32868;
    static constexpr win::UINT kInviteeSelection = 61255;
    static constexpr win::UINT kSlideShow = 32843;
    static constexpr win::UINT kUninviteGuests = 32866;
    static constexpr win::UINT kAddToFavourites = 32855;
    static constexpr win::UINT kFlipHorizontally = 32861;
    static constexpr win::UINT kFlipVertically = 32862;
    static constexpr win::UINT kMoodNormal = 32793;
    static constexpr win::UINT kMoodHappy = 32794;
    static constexpr win::UINT kMoodAngry = 32807;
    static constexpr win::UINT kMoodSad = 32806;

    // ---- popups by their index in the menu bar ----
    static constexpr win::UINT kFilePopup = 0;
    static constexpr win::UINT kAvatarsPopup = 3;
    // In an auditorium place "Au&ditorium" stands at 4 in place of the tours and games menus.
    static constexpr win::UINT kAuditoriumPopup = 4;
    static constexpr win::UINT kToolsPopup = 6;
    static constexpr win::UINT kAuditoriumToolsPopup = 5;

    explicit ChatMenuAdapter(IChatMenuState& state) : m_state(state) {}

    // The rules for one popup of the window's menu; the system menu is left alone.
    void Adapt(win::HMENU popup, win::UINT index, bool systemMenu);

private:
    void NameMemberCommands(win::HMENU popup);
    void OfferRoleItems(win::HMENU popup, win::UINT index);
    void RebuildAvatarItems(win::HMENU popup);

    IChatMenuState& m_state;
};

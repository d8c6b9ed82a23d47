#pragma once
// The chat window's popup menus as they open (WM_INITMENUPOPUP): the enter, game and tour
// commands named for where the local member stands, the File and View items this client does
// not offer, the Tools and Auditorium items the member's role allows, the favourite places
// refilled, and the avatar items (flips and moods) while the member's avatar is in the room.
// The frame's command update runs after it, so the rules only name, add and remove items.

#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

class IAppState;
class IChatMenuState;

class ChatMenuAdapter
{
public:
    // ---- popups by their index in the menu bar ----
    static constexpr win::UINT kFilePopup = 0;
    static constexpr win::UINT kAvatarsPopup = 3;
    // In an auditorium place "Au&ditorium" stands at 4 in place of the tours and games menus.
    static constexpr win::UINT kAuditoriumPopup = 4;
    static constexpr win::UINT kToolsPopup = 6;
    static constexpr win::UINT kAuditoriumToolsPopup = 5;

    // The member commands are named once the application runs.
    ChatMenuAdapter(IChatMenuState& state, IAppState& app) : m_state(state), m_app(app) {}

    // The rules for one popup of the window's menu; the system menu is left alone.
    void Adapt(win::HMENU popup, win::UINT index, bool systemMenu);

private:
    void NameMemberCommands(win::HMENU popup);
    void OfferRoleItems(win::HMENU popup, win::UINT index);
    void RebuildAvatarItems(win::HMENU popup);

    IChatMenuState& m_state;
    IAppState& m_app;
};

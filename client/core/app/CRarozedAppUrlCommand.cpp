// Place addresses carried out: the server, place, replica, nickname, layout and directory a link
// or a second start names, or the game it starts at a new table.

#include "client/core/app/CRarozedApp.h"

#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/core/commands/PlaceCommand.h"
#include "client/core/games/CGameHost.h"
#include "client/core/games/GameRegistry.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"

namespace {

// The layouts an address may ask for: Classic, Browser Only, Avatars Only, KWO Classic.
constexpr int kHighestLayout = 3;
// The tag of the table request.
constexpr uint16_t kNewTableTag = 1;

// Opens a table for the game the address names: created from the games key's identifier and
// described by the control, at the local member's spot. Nothing while it sits in a group.
void StartAddressedGame(CRarozedApp& app, const std::string& gameName)
{
    const std::optional<std::string> clsidText = FindGameClassIdText(gameName);
    CPlace* place = app.GetPlace();
    ZxMember* me = app.GetMyself();
    CGameHost* host = app.Automation().GetGameHost();
    if (!clsidText || !place || !me || me->parentIsGroup() || !host || !host->CreateFromClsidText(*clsidText))
        return;
    ZxGroupInfo table;
    if (!host->StartGameFromDetails(table))
        return;
    app.StatusPicture().SetState(0);
    const ZxLocator position = me->locator().isPair() ? me->locator() : app.Elements().GetDefaultPosition();
    me->createGroup(table, kGameTableGroupType, place->list0(), position, kNewTableTag);
}

// The replica the address names becomes the one the place asks for.
void WantReplica(CPlace& place, const PlaceCommand& command)
{
    place.m_wantedReplica = ZxLocator::ofNumber(static_cast<uint16_t>(command.replicaCount));
}

} // namespace

void CRarozedApp::RunUrlCommand(const PlaceCommand& command, int bringToFront)
{
    if (bringToFront)
        ActivateMainWindow();
    if (!IsRunning()) {
        // Start-up has not finished: the address only presets the session it starts.
        if (command.HasCommunity()) {
            SetServerHost(command.community);
            SetServerTitle(command.communityTitle);
            m_signOnOrigin = SignOnOrigin::PlaceLink;
        }
        if (command.directory)
            ShowDirectory(1);
        if (command.HasPlace()) {
            m_homeArmed = 0;
            SetStartPlace(command.place);
        }
        if (command.HasLayout())
            m_layoutMode = command.layout;
        return;
    }
    if (command.HasGameName()) {
        StartAddressedGame(*this, command.gameName);
        return;
    }
    if (command.HasName())
        m_settings.nickname = command.name;
    if (command.directory && (!command.HasCommunity() || command.community != m_serverHost))
        ShowDirectory(1);
    if (command.HasCommunity()) {
        const std::string title =
            command.community == m_serverHost ? m_signOn.serverTitle : command.communityTitle;
        ConnectToServer(command.community, SignOnOrigin::PlaceLink);
        // Set after the switch, which empties the old server's texts.
        SetServerTitle(title);
    }
    if (command.HasPlace()) {
        SetStartPlace(command.place);
        if (m_place) {
            if (command.replicaIndex != 0) {
                WantReplica(*m_place, command);
                m_place->m_url = m_startPlace;
            }
            // The place the link names is entered even when its page cannot be loaded.
            Browser().ExpectPlaceEntry(m_startPlace);
            m_place->OpenLink(m_startPlace);
        }
    } else {
        if (command.replicaIndex != 0 && m_place) {
            WantReplica(*m_place, command);
            m_place->navigate(std::string(), std::string());
        }
        SetStartPlace(std::string());
    }
    if (command.HasLayout() && command.layout >= 0 && command.layout <= kHighestLayout)
        SetLayoutMode(command.layout);
}

void CRarozedApp::OnHandedOverCommandLine(const std::string& commandLine)
{
    RunUrlCommand(m_neighbours.placeLinks->ParseCommandLine(commandLine), 1);
}

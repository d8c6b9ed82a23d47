#pragma once
// What the Locate dialog asks of the application: the search request and the boxes, the strings
// and switches of the resource library, the found member's windows and commands (through the
// avatar windows' command site, as the people page does), and the place that Go to Place moves.

#include "client/community/locate/GoToPlacePlan.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class IAvatarCommandSite;
class ZxClnPlc;
class ZxElementData;

class ILocateSite
{
public:
    virtual ~ILocateSite() = default;

    // ---- the search ----
    // The place's numbered request for the text with the two flags: its number, 0 when nothing
    // was sent.
    virtual uint32_t SendSearch(const std::string& text, bool caseSensitive, bool exactMatch) = 0;
    // An OK and Cancel question of the text under the caption: true on OK.
    virtual bool AskOkCancel(unsigned textId, unsigned captionId) = 0;

    // ---- the resource library and the settings ----
    virtual std::string LoadString(unsigned id) = 0;
    virtual bool UsesAvatarService() = 0;
    virtual bool SendsFiles() = 0;
    virtual std::string OwnNickname() = 0;
    // The local member's type word; 0 without one.
    virtual uint32_t OwnType() = 0;

    // ---- the found member ----
    virtual std::string GetUserInfoName2(const ZxElementData& member) = 0;
    // Makes and registers the identity viewer of a described member.
    virtual void OpenDescribedIdentity(const ZxElementData& member, bool ignored) = 0;
    virtual IAvatarCommandSite& Commands() = 0;
    // The session the staff's requests go through; null without one.
    virtual ZxClnPlc* Place() = 0;

    // ---- Go to Place ----
    virtual OwnPlace CurrentPlace() = 0;
    virtual void CarryOut(const GoToPlacePlan& plan) = 0;

    // ---- closing ----
    virtual void ActivateMainWindow() = 0;
};

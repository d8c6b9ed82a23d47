#pragma once
// What the Locate dialog asks of the program: the application's place, strings and settings, the
// member windows, and the avatar windows' command site for the found member.

#include "client/community/locate/ILocateSite.h"

class CRarozedApp;
class ProgramMemberWindows;

class ProgramLocateSite : public ILocateSite
{
public:
    // Each outlives this object.
    ProgramLocateSite(CRarozedApp& app, ProgramMemberWindows& members, IAvatarCommandSite& commands)
        : m_app(app), m_members(members), m_commands(commands)
    {
    }

    uint32_t SendSearch(const std::string& text, bool caseSensitive, bool exactMatch) override;
    bool AskOkCancel(unsigned textId, unsigned captionId) override;
    std::string LoadString(unsigned id) override;
    bool UsesAvatarService() override;
    bool SendsFiles() override;
    std::string OwnNickname() override;
    uint32_t OwnType() override;
    std::string GetUserInfoName2(const ZxElementData& member) override;
    void OpenDescribedIdentity(const ZxElementData& member, bool ignored) override;
    IAvatarCommandSite& Commands() override { return m_commands; }
    ZxClnPlc* Place() override;
    OwnPlace CurrentPlace() override;
    void CarryOut(const GoToPlacePlan& plan) override;
    void ActivateMainWindow() override;

private:
    CRarozedApp& m_app;
    ProgramMemberWindows& m_members;
    IAvatarCommandSite& m_commands;
};

#pragma once
// What the people page asks of the program beyond the avatar windows' site: the application's
// commands through the chat window, the buddy-list program and identity viewers of described
// people, and the application's background picture and window list.

#include "client/community/people/IPeoplePageSite.h"

class CRarozedApp;
class ProgramChatWindow;
class ProgramMemberWindows;

class ProgramPeoplePageSite : public IPeoplePageSite
{
public:
    // Each outlives this object.
    ProgramPeoplePageSite(CRarozedApp& app, ProgramChatWindow& chat, ProgramMemberWindows& members)
        : m_app(app), m_chat(chat), m_members(members)
    {
    }

    void RunAppCommand(win::UINT command) override;
    void LaunchBuddyList() override;
    void OpenDescribedIdentity(const ZxElementData& person, bool ignored) override;
    CDib* GetBackgroundPicture() override;
    void AddWindow(win::CWnd* window) override;
    void RemoveWindow(win::CWnd* window) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    ProgramMemberWindows& m_members;
};

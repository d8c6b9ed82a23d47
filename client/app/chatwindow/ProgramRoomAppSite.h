#pragma once
// What the room's windows ask of the application in the program: the application object's
// window list, modal flag, fonts, background picture, settings and edition, the chat window's
// name bubble, and the commands behind the new instant message and Participate.

#include "client/room/roomapp/IRoomApp.h"

class CRarozedApp;
class IAppCommandUi;
class ProgramChatWindow;

class ProgramRoomAppSite : public IRoomApp
{
public:
    // All three outlive this site.
    ProgramRoomAppSite(CRarozedApp& app, ProgramChatWindow& chat, IEditionSource& edition)
        : m_app(app), m_chat(chat), m_edition(edition)
    {
    }

    void AddWindow(win::CWnd* wnd) override;
    void RemoveWindow(win::CWnd* wnd) override;
    bool IsModal() override;
    void OpenUrlExternal(const std::string& address) override;
    std::string GetAnimationUrl() override;
    std::string GetServerHost() override;
    win::HFONT GetChatFont() override;
    CDib* GetBackgroundPicture() override;
    CNameBubble* GetNameBubble() override;
    IEditionSource& Edition() override { return m_edition; }
    bool GetLargeText() override;
    bool GetTimeStamp() override;
    bool IsInPrivateRoom() override;
    void ShowNewImWindow() override;
    void OnParticipate() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IEditionSource& m_edition;
};

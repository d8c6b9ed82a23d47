#pragma once
// What the status picture asks of the program: the application's place and local member, the
// zoom animator the application's commands run, and the chat window with its status bar and
// people manager. The picture lives for the whole run, so the application and the
// commands are given once they exist and taken back before they go.

#include "client/community/seating/IStatusPictureSite.h"

class CRarozedApp;
class ProgramChatWindow;
class ProgramCommandUiSite;

// The objects made after the picture that its site reaches; null until the root links them.
struct StatusPictureLinks
{
    CRarozedApp* app = nullptr;
    ProgramCommandUiSite* commands = nullptr;
};

class ProgramStatusPictureSite : public IStatusPictureSite
{
public:
    // The chat window's holder outlives this object.
    explicit ProgramStatusPictureSite(ProgramChatWindow& chat) : m_chat(chat) {}
    void UseLinks(StatusPictureLinks links)
    {
        m_app = links.app;
        m_commands = links.commands;
    }

    uint32_t GetPlaceId() override;
    bool IsMyselfInRoom() override;
    bool IsAnimating() override;
    win::CWnd* GetChatWindow() override;
    void SetStatusTextById(win::UINT stringId, win::BOOL sticky) override;
    void ShowConnectionState(uint32_t state) override;
    void OnEnterChatRoom() override;
    win::CPoint GetViewOrigin() override;

private:
    ProgramChatWindow& m_chat;
    CRarozedApp* m_app = nullptr;
    ProgramCommandUiSite* m_commands = nullptr;
};

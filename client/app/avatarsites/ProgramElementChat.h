#pragma once
// What the member and group objects ask of the chat window and its tab host: pages, lines and
// the status text go to the program's chat window while it exists, and the room-full notice is
// posted to it; balloons are the program's, the beep the platform's. Message boxes are the
// application's own: posted ones wait for the chat window's turn (never shown inside a library
// call), the others show at once.

#include "client/room/groups/IGroupChat.h"
#include "client/room/members/IMemberChat.h"

class CRarozedApp;
class ProgramBalloons;
class ProgramChatWindow;

class ProgramElementChat : public IMemberChat, public IGroupChat
{
public:
    // Each outlives this object.
    ProgramElementChat(CRarozedApp& app, ProgramChatWindow& chat, ProgramBalloons& balloons)
        : m_app(app), m_chat(chat), m_balloons(balloons)
    {
    }

    // ---- tab pages ----
    void OpenGamePage(ZxGroup& group) override;
    void OpenTourPage(ZxGroup& group) override;
    void OpenConversationPage(ZxGroup& group, const std::string& title) override;
    void OpenStagePage(ZxElement& container) override;
    void OpenRowPage(ZxGroup& row) override;
    void CloseMemberPage(ZxElement& element) override;
    int GetSelectedPageType() override;

    // ---- the chat window ----
    void ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void PostRoomFull() override;
    void AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime, const std::string& text,
                    const std::string& gesture) override;
    void Beep() override;

    // ---- message boxes, through the application ----
    void PostBox(const std::string& prefix, const std::string& message) override;
    void PostInfoBox(const std::string& text) override;
    void ShowBox(const std::string& text) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    ProgramBalloons& m_balloons;
};

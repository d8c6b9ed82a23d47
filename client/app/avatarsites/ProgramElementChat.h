#pragma once
// What the member and group objects ask of the chat window and its tab host: pages go to the
// program's chat window while it exists, and the room-full notice is posted to it; the beep is
// the platform's. Message boxes are the
// application's own: posted ones wait for the chat window's turn (never shown inside a library
// call), the others show at once.

#include "client/room/groups/IGroupChat.h"
#include "client/room/members/IMemberChat.h"

class CRarozedApp;
class ProgramChatWindow;

class ProgramElementChat : public IMemberChat, public IGroupChat
{
public:
    // Each outlives this object.
    ProgramElementChat(CRarozedApp& app, ProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

    // ---- tab pages ----
    void OpenGamePage(ZxGroup& group) override;
    void OpenTourPage(ZxGroup& group) override;
    void OpenConversationPage(ZxGroup& group, const std::string& title) override;
    void OpenStagePage(ZxElement& container) override;
    void OpenRowPage(ZxGroup& row) override;
    void CloseMemberPage(ZxElement& element) override;
    int GetSelectedPageType() override;

    // ---- the chat window ----
    void PostRoomFull() override;
    void Beep() override;

    // ---- message boxes, through the application ----
    void PostBox(const std::string& prefix, const std::string& message) override;
    void PostInfoBox(const std::string& text) override;
    void ShowBox(const std::string& text) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
};

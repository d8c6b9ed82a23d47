#pragma once
// What the seat map asks of the program: the application's window list, place and names, the
// status picture, the chat window with its name bubble, and the people manager's member menu.

#include "client/community/seating/IAuditoriumMapSite.h"

class CRarozedApp;
class ProgramChatWindow;
class ProgramPeople;

class ProgramSeatMapSite : public IAuditoriumMapSite
{
public:
    // Each outlives this object.
    ProgramSeatMapSite(CRarozedApp& app, ProgramChatWindow& chat, IStatusPicture& status, ProgramPeople& people)
        : m_app(app), m_chat(chat), m_status(status), m_people(people)
    {
    }

    void AddWindow(win::CWnd* window) override;
    void RemoveWindow(win::CWnd* window) override;
    ZxClnPlc* Place() override;
    IStatusPicture* StatusPicture() override { return &m_status; }
    std::string GetUserInfoName(const ZxElementData& member) override;
    void ShowTip(int screenX, int screenY, const std::string& text) override;
    void HideTip(bool cancel) override;
    void ShowMenuFor(const ZxElementData& member, bool otherRow, int screenX, int screenY) override;
    void PostToChatWindow(unsigned command) override;
    void RequestReposition() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IStatusPicture& m_status;
    ProgramPeople& m_people;
};

#pragma once
// The rectangle animator's partner in the program: the chat window, its people manager and the
// place's view come from the program's chat window; the own avatar flies from its window (or its
// group's, while it stands in one) to the status picture, the chat window's child 266, and its
// arrival shows the own windows on the application. Until the status picture has a window there
// is nothing to fly to, and the own avatar is shown at once.

#include "client/room/promo/IRectAnimatorSite.h"

class CRarozedApp;
class ProgramChatWindow;

class ProgramAnimatorSite : public IRectAnimatorSite
{
public:
    ProgramAnimatorSite(CRarozedApp& app, ProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

    std::optional<win::RECT> OwnAvatarRect() override;
    std::optional<win::RECT> StatusPictureRect() override;
    void RepaintPlaceView(const win::RECT& screenRect) override;
    win::HWND ChatWindow() override;
    win::HWND PeopleManagerWindow() override;
    void FinishEnterOrLeave() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
};

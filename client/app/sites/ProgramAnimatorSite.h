#pragma once
// The rectangle animator's partner in the program: the chat window and the place's view come from
// the program's chat window. The own avatar's window and the status picture's are not built here
// yet, so they give no rectangle, and no flight here starts with the finish flag.

#include "client/room/promo/IRectAnimatorSite.h"

class ProgramChatWindow;

class ProgramAnimatorSite : public IRectAnimatorSite
{
public:
    explicit ProgramAnimatorSite(ProgramChatWindow& chat) : m_chat(chat) {}

    std::optional<win::RECT> OwnAvatarRect() override { return std::nullopt; }
    std::optional<win::RECT> StatusPictureRect() override { return std::nullopt; }
    void RepaintPlaceView(const win::RECT& screenRect) override;
    win::HWND ChatWindow() override;
    win::HWND PeopleManagerWindow() override { return nullptr; }
    void FinishEnterOrLeave() override {}

private:
    ProgramChatWindow& m_chat;
};

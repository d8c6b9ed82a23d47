#pragma once
// The program's status picture: the picture object with its site, made once the room's link to
// the application is set and ended before that link goes (the picture joins the application's
// window list while it exists). Start-up makes its window in the chat window; until the object
// exists the state is kept here.

#include "client/app/seating/ProgramStatusPictureSite.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/room/chatwnd/IStatusPicture.h"

#include <cstdint>
#include <memory>

class CStatusPicture;
class IModalState;
class IRoomApp;

namespace win {
class CWnd;
}

class ProgramStatusPicture : public IStatusPicture, public IStatusPictureUi
{
public:
    explicit ProgramStatusPicture(ProgramChatWindow& chat);
    ~ProgramStatusPicture() override;

    ProgramStatusPictureSite& Site() { return m_site; }
    // The application and its modal state, which the picture asks, outlive the picture.
    void Make(IRoomApp& app, IModalState& modal);
    void End();
    // Null outside Make .. End.
    CStatusPicture* Picture() const { return m_picture.get(); }

    // The window, made in the chat window and then standing in the top left corner of the
    // place's frame above its view (null when it cannot be made), and its end.
    win::CWnd* CreateWindowIn(win::HWND parent);
    void DestroyWindow();
    // CRarozedApp::AttachStatusPicture: the picture's window moves into the page frame's corner.
    void HoldInPageFrame();
    void Enable(bool enable) override;
    void Reposition() override;

    void SetState(uint32_t state) override;
    uint32_t GetState() const override;
    bool IsActive() const override;
    void ShowState(int shown) override;

private:
    ProgramChatWindow& m_chat;
    ProgramStatusPictureSite m_site;
    std::unique_ptr<CStatusPicture> m_picture;
    uint32_t m_state = 0;
};

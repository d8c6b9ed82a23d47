#pragma once
// Sign In (209): member name, password and server, signed on through the main frame. Without a
// saved member name the password edit holds the placeholder "<I don't have a password>" in plain
// text, emptied (and hidden as typed) when the edit takes the focus and put back when it is left
// empty; the placeholder left there counts as no password. A failed sign-on leaves the dialog
// open with what was typed.

#include "platform/framework/CDialog.h"

#include <cstdint>
#include <string>

class CMainFrame;

class CSignInDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 209;
    static constexpr int kMember = 1008, kPassword = 1009, kSavePassword = 1012, kServer = 1013, kPrompt = 1020;
    static constexpr const char* kPlaceholder = "<I don't have a password>";

    CSignInDlg(CMainFrame& frame, const std::string& member, const std::string& password, int32_t savePassword,
               const std::string& server);

    bool Busy() const { return m_busy; }

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The wait cursor over the dialog while its sign-on runs.
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnPasswordFocus();
    void OnPasswordLeft();
    void ShowPasswordPlain(bool plain);

    CMainFrame& m_frame;
    std::string m_member;
    std::string m_password;
    int32_t m_savePassword;
    std::string m_server;
    bool m_busy = false;
};

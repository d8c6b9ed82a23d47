#pragma once
// A modeless dialog of the module's resources that tells the game how it was closed: OK reports
// (id, 1), Cancel (id, 0), and the window's end (id). Deletes itself with its window.

#include "games/framework/CKeyboardDialog.h"

#include <functional>
#include <string>

class CGame;

class CGameMessageDlg : public CKeyboardDialog
{
public:
    // The notice template every plug-in's resources hold (GameNotice.zxr).
    static constexpr win::UINT kNoticeDialog = 90;
    static constexpr int kNoticeText = 1000;

    CGameMessageDlg(win::UINT dialogId, win::CWnd* parent);

    void SetGame(CGame* game) { m_game = game; }
    // Text for the notice template's static, set when the dialog starts.
    void SetText(std::string text) { m_text = std::move(text); }
    // Told when the window is gone, before the object deletes itself.
    void SetClosedHook(std::function<void()> hook) { m_closed = std::move(hook); }
    using CDialog::Create;
    win::BOOL Create();
    win::UINT DialogId() const { return m_dialogId; }
    CGame* Game() const { return m_game; }

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    win::UINT m_dialogId;
    win::CWnd* m_parent;
    CGame* m_game = nullptr;
    std::string m_text;
    std::function<void()> m_closed;
};

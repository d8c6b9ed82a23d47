#pragma once
// The Game Details dialog (template 444) in two forms. Opening a table: the host's details,
// editable, the participants number checked against the game's range, Cancel ends the game and
// releases the control. Viewing a table: name and participants fixed, the comment editable only
// when allowed (Cancel then hidden); the caller stores an edited comment.

#include "client/core/games/CGameDetails.h"
#include "platform/framework/CDialog.h"

class CGameHost;

class CGameDetailsDlg : public win::CDialog
{
public:
    // Opening a table.
    CGameDetailsDlg(CGameHost& host, CGameDetails& details, win::CWnd* pParent = nullptr);
    // Viewing a table.
    CGameDetailsDlg(CGameDetails& details, bool commentEditable, win::CWnd* pParent = nullptr);

    int m_participants = 0;

    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnGoTo();

private:
    CGameHost* m_host; // null in the viewing form
    CGameDetails& m_details;
    bool m_commentEditable;
    std::string m_name;
    std::string m_comment;
    std::string m_info;
};

/*
 * Shows one tip at a time in a modeless window and passes the member's clicks to the tip manager.
 * The constructor makes the window, PutTip then fills it, and Next Tip goes through the manager,
 * which calls PutTip again on this same object. The object can outlive its window, so m_hWnd tells
 * whether there is anything to update.
 */
#include "client/community/tips/CTipDlg.h"

#include "client/community/tips/CTipManager.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"

CTipDlg::CTipDlg(CTipManager& manager, IRoomApp& app) : m_manager(manager), m_tipArea(app)
{
    // OnInitDialog runs inside this call, while m_tip is still all zeros; the real tip arrives
    // with PutTip.
    Create(kTemplate, nullptr);
}

CTipDlg::~CTipDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

const win::MessageMap* CTipDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kNextTip, &CTipDlg::OnNextTip),
                                     });
    return &map;
}

win::BOOL CTipDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    if (win::HWND area = win::GetDlgItem(m_hWnd, kTipArea))
        m_tipArea.SubclassWindow(area);
    m_tipArea.SetState(int(m_tip.textId), int(m_tip.pictureId));
    CheckDlgButton(kCheckBox, 0);
    CentreOnDesktop(m_hWnd);
    ShowWindow(win::SW_SHOW);
    return TRUE;
}

void CTipDlg::PutTip(const TipEntry& tip, bool enabled)
{
    m_tip = tip;
    if (!m_hWnd)
        return;
    std::string text;
    if (win::AfxLoadString(tip.captionId, text))
        SetWindowText(text.c_str());
    if (win::AfxLoadString(tip.checkBoxId, text))
        SetDlgItemText(kCheckBox, text.c_str());
    m_tipArea.SetState(int(tip.textId), int(tip.pictureId));
    CheckDlgButton(kCheckBox, enabled ? 1 : 0);
}

void CTipDlg::OnNextTip()
{
    // The choice is stored first, because NextTip leads back to PutTip, which overwrites the check
    // box.
    StoreCheckBox();
    m_manager.NextTip();
}

void CTipDlg::OnOK()
{
    StoreCheckBox();
    // A modeless dialog is closed by destroying its window; the object stays with the manager.
    DestroyWindow();
}

void CTipDlg::OnCancel()
{
    DestroyWindow();
}

void CTipDlg::StoreCheckBox()
{
    m_manager.SetTopicEnabled(IsDlgButtonChecked(kCheckBox) != 0);
}

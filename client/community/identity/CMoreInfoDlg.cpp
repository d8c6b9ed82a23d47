/*
 * Fills the profile window once, when it is created, and takes the shown name and the picture from
 * the viewer, which must therefore outlive it. Either way of closing destroys the window, and the
 * end of its destruction hands the object back to the viewer.
 */
#include "client/community/identity/CMoreInfoDlg.h"

#include "client/community/identity/CIdentityDlg.h"
#include "platform/user/wm/WinUserWm.h"

CMoreInfoDlg::CMoreInfoDlg(CIdentityDlg& viewer, std::string title, const win::RECT& anchor,
                           MemberProfile profile)
    : win::CDialog(kTemplate, &viewer), m_viewer(viewer), m_title(std::move(title)), m_anchor(anchor),
      m_profile(std::move(profile))
{
}

win::BOOL CMoreInfoDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    ArrangeMemberWindow(*this, m_title, m_anchor, m_fonts, kNickname, m_viewer.ShownName());
    // The fonts come from ArrangeMemberWindow, so the labels and values can take them only after
    // it.
    for (int label : {kGenderLabel, kHobbiesLabel, kOccupationLabel, kQuoteLabel})
        SendDlgItemMessage(label, win::WM_SETFONT, win::WPARAM(m_fonts.bold), 0);
    ShowTexts(*this,
              {{kGender, &m_profile.gender},
               {kHobbies, &m_profile.hobbies},
               {kOccupation, &m_profile.occupation},
               {kQuote, &m_profile.quote}},
              m_fonts.normal);
    return TRUE;
}

void CMoreInfoDlg::OnOK()
{
    DestroyWindow();
}

void CMoreInfoDlg::OnCancel()
{
    DestroyWindow();
}

void CMoreInfoDlg::OnPaint()
{
    m_viewer.PaintPicture(*this);
}

void CMoreInfoDlg::PostNcDestroy()
{
    // The viewer owns this object and frees it here.
    m_viewer.OnMoreInfoClosed();
}

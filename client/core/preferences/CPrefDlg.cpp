/*
 * Builds the preference sheet, rearranges its buttons when it opens, and steps in when OK is
 * pressed. The OK click is caught before the base class sees it, so a refused page can keep the
 * sheet open. Reading and checking come before any storing, which means a refusal leaves the
 * settings untouched.
 */
#include "client/core/preferences/CPrefDlg.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/core/preferences/IPreferenceUi.h"
#include "platform/controls/CommonControls.h"
#include "platform/framework/CRect.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

using win::CPropertySheet;
IMPLEMENT_DYNAMIC(CPrefDlg, CPropertySheet)

namespace {

constexpr int kGeneralSendingFilesBox = 1183;

} // namespace

CPrefDlg::CPrefDlg(CRarozedApp& app, win::CWnd* pParentWnd)
    : win::CPropertySheet("", pParentWnd), m_general(app), m_emoticons(app), m_gestures(app), m_voice(app),
      m_ims(app), m_avatars(app), m_chat(app), m_app(app)
{
    // The opening hides the Help button and moves Cancel into its place.
    m_psh.dwFlags |= win::PSH_HASHELP;
    // This is the tab order, and the indexes used at opening depend on it: General is 0 and
    // Emoticons is 1.
    for (win::CPropertyPage* page : std::initializer_list<win::CPropertyPage*>{
             &m_general, &m_emoticons, &m_chat, &m_avatars, &m_voice, &m_gestures, &m_ims})
        AddPage(page);
}

win::BOOL CPrefDlg::OnInitDialog()
{
    win::BOOL result = win::CPropertySheet::OnInitDialog();
    SetTitle(CRarozedApp::LoadString(kStrPreferences).c_str());
    // Both pages the OK sequence always reads exist from the start.
    SetActivePage(1);
    // Going back to 0 last leaves General in front.
    SetActivePage(0);
    TakeButtonPlace(win::ID_APPLY_NOW, win::IDOK);
    TakeButtonPlace(win::IDHELP, win::IDCANCEL);
    // Centred on the desktop, whatever the owner.
    CentreOnDesktop(m_hWnd);
    if (!m_general.OffersSendingFiles())
        if (win::CWnd* box = m_general.GetDlgItem(kGeneralSendingFilesBox))
            box->ShowWindow(win::SW_HIDE);
    return result;
}

void CPrefDlg::TakeButtonPlace(int hidden, int shown)
{
    win::CWnd* gone = GetDlgItem(hidden);
    win::CWnd* moved = GetDlgItem(shown);
    if (!gone || !moved)
        return;
    // The place is converted to client coordinates because a child window is positioned in those;
    // the other rectangle stays in screen coordinates, as just its width and height are used.
    win::CRect place, size;
    gone->GetWindowRect(&place);
    ScreenToClient(&place);
    moved->GetWindowRect(&size);
    gone->ShowWindow(win::SW_HIDE);
    moved->SetWindowPos(nullptr, place.left, place.top, size.Width(), size.Height(),
                        win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

win::BOOL CPrefDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    // A high word of 0 is a button click. Returning TRUE without calling the base class is what
    // keeps the sheet open.
    if (win::LOWORD(wParam) == win::IDOK && win::HIWORD(wParam) == 0 && !ApplyPages())
        return TRUE;
    return win::CPropertySheet::OnCommand(wParam, lParam);
}

bool CPrefDlg::ApplyPages()
{
    if (!m_general.Validate())
        return false;
    m_emoticons.UpdateData(TRUE);
    for (CPrefLatePage* page :
         std::initializer_list<CPrefLatePage*>{&m_gestures, &m_ims, &m_voice, &m_avatars})
        page->Check();
    m_chat.Check();

    m_chat.Apply();
    m_avatars.Apply();
    m_general.Apply();
    m_emoticons.Apply();
    m_gestures.Apply();
    m_ims.Apply();
    m_voice.Apply();
    // Comes after the pages are applied, so the pane is told once the new emoticon settings are in
    // place.
    if (IPreferenceUi* ui = m_app.Neighbours().preferences)
        ui->ApplyEmoticonSettings();
    return true;
}

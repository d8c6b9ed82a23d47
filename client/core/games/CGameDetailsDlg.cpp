/*
 * Lets the user look over and edit a CGameDetails that the caller keeps. The constructors copy its
 * texts into members, DoDataExchange moves these to and from the controls, and OnOK alone writes
 * back, so a cancelled dialog leaves the details as they were. A non-null m_host marks the opening
 * form, which adds the range check and ties cancelling to the game's end. The chosen number stays
 * in m_participants, where the caller reads it after DoModal.
 */
#include "client/core/games/CGameDetailsDlg.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/games/CGameHost.h"
#include "client/core/place/CPlace.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"
#include "resources/ZxStringIds.h"

using namespace win;

namespace {

constexpr UINT kGameDetailsDialog = 444;
constexpr int kGameName = 763, kParticipants = 764, kComment = 765, kInfoRange = 789, kInfoAddress = 793,
              kGoTo = 794, kInfoLabel = 795;
constexpr int kCommentMax = 300;
constexpr unsigned kParticipantsRangeString = 61222; // "Please enter a value between %d and %d ..."

} // namespace

CGameDetailsDlg::CGameDetailsDlg(CGameHost& host, CGameDetails& details, CWnd* pParent)
    : CDialog(kGameDetailsDialog, pParent), m_participants(details.MaxParticipants), m_host(&host),
      m_details(details), m_commentEditable(true), m_name(details.Name), m_comment(details.Comment),
      m_info(details.Info)
{
}

CGameDetailsDlg::CGameDetailsDlg(CGameDetails& details, bool commentEditable, CWnd* pParent)
    : CDialog(kGameDetailsDialog, pParent), m_participants(details.MaxParticipants), m_host(nullptr),
      m_details(details), m_commentEditable(commentEditable), m_name(details.Name),
      m_comment(details.Comment), m_info(details.Info)
{
}

const MessageMap* CGameDetailsDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {MapCommand(kGoTo, &CGameDetailsDlg::OnGoTo)});
    return &map;
}

void CGameDetailsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kGameName, m_name);
    DDX_Text(pDX, kParticipants, m_participants);
    DDX_Text(pDX, kComment, m_comment);
    DDV_MaxChars(pDX, m_comment, kCommentMax);
    DDX_Text(pDX, kInfoAddress, m_info);
}

BOOL CGameDetailsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Over the window it was opened from, not at the screen's corner.
    CenterWindow();
    if (m_host) {
        char range[64];
        wsprintf(range, sizeof range, "[ %d - %d ]", int(m_details.MinParticipants),
                 int(m_details.MaxParticipants));
        SetDlgItemText(kInfoRange, range);
        // With equal limits OnOK accepts one number only, and the field already holds it, since
        // the constructor starts at MaxParticipants.
        if (m_details.MinParticipants == m_details.MaxParticipants)
            GetDlgItem(kParticipants)->EnableWindow(FALSE);
    } else {
        GetDlgItem(kGameName)->EnableWindow(FALSE);
        GetDlgItem(kParticipants)->EnableWindow(FALSE);
        if (!m_commentEditable) {
            // Read-only instead of disabled, so a long comment can still be scrolled and copied.
            SendDlgItemMessage(kComment, EM_SETREADONLY, TRUE, 0);
            GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        }
    }
    if (m_details.Info.empty()) {
        for (int id : {kInfoLabel, kInfoAddress, kGoTo})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    GotoDlgCtrl(GetDlgItem(IDOK));
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control.
    return FALSE;
}

void CGameDetailsDlg::OnOK()
{
    // A failed exchange, such as a comment over 300 characters, keeps the dialog open with nothing
    // stored.
    if (!UpdateData(TRUE))
        return;
    // For a game of 2 to 3 players, 1 and 4 are refused and the dialog stays open.
    if (m_host &&
        (m_participants < m_details.MinParticipants || m_participants > m_details.MaxParticipants)) {
        if (CRarozedApp* app = CRarozedApp::Current())
            app->ShowMessageBox(kStrBlank, kParticipantsRangeString, int(m_details.MinParticipants),
                                int(m_details.MaxParticipants));
        return;
    }
    if (m_host) {
        m_details.Name = m_name;
        m_details.Info = m_info;
    }
    m_details.Comment = m_comment;
    EndDialog(IDOK);
}

void CGameDetailsDlg::OnCancel()
{
    if (m_host) {
        // EndGame must come first: it is sent through the control, which Release lets go.
        m_host->EndGame();
        m_host->Release();
    }
    EndDialog(IDCANCEL);
}

void CGameDetailsDlg::OnGoTo()
{
    CRarozedApp* app = CRarozedApp::Current();
    if (app && app->GetPlace())
        app->GetPlace()->OpenUrl(m_details.Info, 0, 1);
    // Following the link leaves by the cancel path, so in the opening form it also gives up the
    // game.
    OnCancel();
}

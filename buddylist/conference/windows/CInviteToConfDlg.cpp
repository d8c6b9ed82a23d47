/*
 * Collects a title, a message and a visible list of names, then hands the invitation to the frame.
 * OnInitDialog records the dialog as the open one, fills the list and places the window; AddName
 * can extend the list afterwards. OnOK reads the edits back and either starts a new conference or
 * invites into an existing one, depending on whether the stored conference id is 0. However the
 * window goes, PostNcDestroy clears the open pointer, tells the client and deletes the object.
 */
#include "buddylist/conference/windows/CInviteToConfDlg.h"

#include "buddylist/conference/windows/BesidePlacement.h"
#include "buddylist/conference/windows/IConfFrame.h"
#include "buddylist/conference/windows/PictureButtonSpec.h"
#include "buddylist/conference/windows/ScreenHitTest.h"
#include "buddylist/core/KestoStrings.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWinThread.h"
#include "platform/framework/DataExchange.h"

#include <strings.h>

// The name is kept twice: m_title is shown and may be edited, while m_name stays as given, so that
// OnOK can look the conference up by it.
CInviteToConfDlg::CInviteToConfDlg(const std::string& message, const std::string& name, uint32_t conferenceId,
                                   IConfClient& client, IConfFrame& frame)
    : CInvitationDlgBase(kTemplateId), m_conferenceId(conferenceId), m_client(client), m_frame(frame), m_name(name),
      m_title(name), m_message(message)
{
}

bool CInviteToConfDlg::Create()
{
    return win::CDialog::Create(kTemplateId, nullptr) != 0;
}

// Each length check directly follows the exchange of its own field, because a failed check refers
// to the control exchanged last. A message over 100 characters or a title over 23 makes
// UpdateData(TRUE) fail, which stops OnOK.
void CInviteToConfDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, kMessage, m_message);
    win::DDV_MaxChars(pDX, m_message, kMaxMessage);
    win::DDX_Text(pDX, kTitle, m_title);
    win::DDV_MaxChars(pDX, m_title, kMaxTitle);
}

win::BOOL CInviteToConfDlg::OnInitDialog()
{
    s_open = this;
    // A name with a line break in it is a full conference name, not a title to show, so the client
    // supplies the title. This comes before the exchange that puts m_title into its control.
    if (m_title.find('\n') != std::string::npos)
        m_title = m_client.GetConfTitle(m_title);
    win::CDialog::OnInitDialog();
    SendDlgItemMessage(kNames, win::LB_RESETCONTENT, 0, 0);
    if (!m_keepEmpty)
        for (const std::string& name : m_frame.GetInvitees())
            AddName(name);
    m_keepEmpty = false;
    if (win::CWnd* title = GetDlgItem(kTitle))
        title->EnableWindow(m_conferenceId == 0);

    CreatePictureButton(this, m_ok, {win::IDOK, 57, 24, 170, 172, 0, 175});
    CreatePictureButton(this, m_cancel, {win::IDCANCEL, 53, 24, 299, 298, 0, 297});
    win::RECT client;
    GetClientRect(&client);
    // The size of the OK button, also used to place Cancel. In a client area 300 wide and 200
    // high, Cancel (53 wide) covers x 183 to 236 and OK 236 to 293, both at y 171, leaving 5 below
    // them.
    const int w = 57, h = 24;
    const int y = client.bottom - h - 5;
    const auto place = [y](CHoverButton& button, int x) {
        button.SetWindowPos(nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    };
    place(m_cancel, client.right - w - 60);
    place(m_ok, client.right - w - 7);
    PlaceBesideMainWindow();
    UpdateData(FALSE);
    return TRUE;
}

void CInviteToConfDlg::PlaceBesideMainWindow()
{
    // The member drags names from the buddy list onto the dialog: it opens beside the list,
    // never over it.
    win::CWnd* main = win::AfxGetMainWnd();
    // A hidden or minimised main window has no useful place to open beside, so the dialog stays
    // where it was created.
    if (!main || !main->m_hWnd || !main->IsWindowVisible() || main->IsIconic())
        return;
    win::RECT beside;
    win::RECT own;
    main->GetWindowRect(&beside);
    GetWindowRect(&own);
    const win::RECT screen{0, 0, win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)};
    const win::POINT at = BesidePlacement(beside, {own.right - own.left, own.bottom - own.top}, screen);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CInviteToConfDlg::AddName(const std::string& name)
{
    // The same name in another letter case is the same member; a longer name that merely begins
    // with this one is somebody else.
    for (const std::string& listed : Names())
        if (strcasecmp(listed.c_str(), name.c_str()) == 0)
            return;
    SendDlgItemMessage(kNames, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(name.c_str()));
}

std::vector<std::string> CInviteToConfDlg::Names() const
{
    std::vector<std::string> names;
    win::CWnd* list = GetDlgItem(kNames);
    if (!list)
        return names;
    const auto count = list->SendMessage(win::LB_GETCOUNT, 0, 0);
    for (win::LRESULT i = 0; i < count; ++i) {
        // The length leaves out the terminating zero that LB_GETTEXT also writes, hence one extra
        // byte, cut off again afterwards: "Ann" has length 3, is read into 4 bytes and resized to
        // 3. An entry whose length can't be read is skipped.
        const auto length = list->SendMessage(win::LB_GETTEXTLEN, win::WPARAM(i), 0);
        if (length < 0)
            continue;
        std::string text(size_t(length) + 1, '\0');
        list->SendMessage(win::LB_GETTEXT, win::WPARAM(i), reinterpret_cast<win::LPARAM>(text.data()));
        text.resize(size_t(length));
        names.push_back(text);
    }
    return names;
}

bool CInviteToConfDlg::IsPointOverList(int x, int y)
{
    win::CWnd* list = GetDlgItem(kNames);
    return list && IsPointOverChild(list->m_hWnd, x, y);
}

void CInviteToConfDlg::BringToTop()
{
    if (!m_hWnd)
        return;
    BringWindowToTop();
    SetForegroundWindow();
}

void CInviteToConfDlg::OnPaint()
{
    win::CPaintDC dc(this);
    FillGreyPanel(dc);
    if (m_dragHint.LoadDibResource(win::AfxGetResourceHandle(),
                                   win::ResourceId(unsigned(kDragHintPicture)))) {
        // The picture takes the static's top-left corner but its own size, 131 by 10. The static
        // is moved to the same rectangle with no repaint, so that moving it doesn't ask for
        // another paint from within this one.
        win::RECT hint = ControlRect(kDragHint);
        hint.right = hint.left + 131;
        hint.bottom = hint.top + 10;
        if (win::CWnd* placeholder = GetDlgItem(kDragHint))
            placeholder->MoveWindow(&hint, FALSE);
        // White counts as transparent here, which lets the dialog's background show through the
        // hint.
        m_dragHint.SetTransparentColor(true, win::RGB(255, 255, 255));
        m_dragHint.DrawWithFrame(dc.m_hDC, hint, false, 0, 0, false);
    }
    DrawAtStatic(dc, kTitleLabel, "Conference name:", m_boldFont);
    DrawAtStatic(dc, kMessageLabel, "Invitation Message:", m_boldFont);
}

void CInviteToConfDlg::OnOK()
{
    // Each check that fails returns with the window still open, so the typed text and the listed
    // names are not lost.
    if (!m_client.IsServiceUp()) {
        win::AfxMessageBox(kesto::IDS_CONFERENCE_UNAVAILABLE);
        return;
    }
    // Copies the edits into m_title and m_message; before this they still hold the values from
    // opening.
    if (!UpdateData(TRUE))
        return;
    if (m_conferenceId == 0) {
        m_frame.SendConferenceInvite(m_title, m_message);
    } else {
        // Looked up again: a conference joined again after a reconnection has a new id.
        const uint32_t id = m_client.GetConfIdByName(m_name);
        if (id == 0) {
            // Not joined right now (the connection is down): nothing to invite into yet.
            win::AfxMessageBox(kesto::IDS_CONFERENCE_UNAVAILABLE);
            return;
        }
        m_frame.InviteToConference(id, m_message);
    }
    DestroyWindow();
}

void CInviteToConfDlg::OnCancel()
{
    // Drops the people gathered for this invitation, so they don't carry over into a later one.
    // OnOK doesn't clear them, since the invitations go to that list.
    m_client.ClearPendingInvitees();
    DestroyWindow();
}

void CInviteToConfDlg::PostNcDestroy()
{
    // The order matters: the open pointer is cleared before the client is told, so Open() no
    // longer returns a dying dialog, and the base call comes last because it deletes this object.
    if (s_open == this)
        s_open = nullptr;
    m_client.InviteDialogClosed();
    CInvitationDlgBase::PostNcDestroy();
}

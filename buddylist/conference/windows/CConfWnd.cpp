/*
 * Runs one conference's dialog between the conference client, which drives it through IConfWindow,
 * and CIMDlg, which supplies the transcript and input handling. Create stores the id, title and
 * client; OnInitDialog then attaches the list, makes the buttons and banner, and lays everything
 * out. A typed line goes through SendInput and the base's cleaning to Send, which passes it to the
 * client under the current m_conferenceId. People are held twice, as records in the base and as
 * labels in m_list, so participant changes have to reach both. Closing goes through the client,
 * which deletes the object.
 */
#include "buddylist/conference/windows/CConfWnd.h"

#include "buddylist/ads/CAdHostRef.h"
#include "buddylist/conference/windows/ConfWindowLayout.h"
#include "buddylist/conference/windows/IConfFrame.h"
#include "buddylist/conference/windows/PictureButtonSpec.h"
#include "buddylist/conference/windows/ScreenHitTest.h"
#include "buddylist/core/KestoStrings.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/WinGdi.h"

#include <algorithm>

CConfWnd::CConfWnd(IConfFrame& frame, IMessageWindowHost& host, CAdHostRef* bannerHost)
    : CIMDlg(kTemplateId, host), m_bannerHost(bannerHost), m_frame(frame), m_list(frame)
{
    m_labelFont.CreateFont(15, 0, 0, 0, win::FW_NORMAL, FALSE, FALSE, FALSE, win::ANSI_CHARSET,
                           win::OUT_DEFAULT_PRECIS, win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                           win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
    m_icon = win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kIcon));
}

CConfWnd::~CConfWnd()
{
    // A banner exists only if CreateBanner succeeded; it has to be given back to the host that
    // made it.
    if (m_bannerHost && m_banner)
        m_bannerHost->CloseBanner(m_banner);
    // The qualified call bypasses this class's ClearParticipants, so only the base's records are
    // dropped and the list box is not touched.
    CMessageDlgBase::ClearParticipants();
}

bool CConfWnd::Create(uint32_t conferenceId, const std::string& title, IConfClient& client)
{
    // The members are set before CIMDlg::Create because OnInitDialog runs inside that call and
    // already uses the title. The window passes itself as the message sender, which is how cleaned
    // lines come back to Send.
    m_conferenceId = conferenceId;
    m_title = title;
    m_client = &client;
    // Conference windows stand on their own beside the frame, as the conversation windows do.
    return CIMDlg::Create(conferenceId, title, *this, nullptr);
}

win::BOOL CConfWnd::OnInitDialog()
{
    CIMDlg::OnInitDialog();
    // GetSystemMenu(FALSE) returns this window's own copy of the menu, so greying Size and
    // Maximize affects no other window.
    if (win::CMenu* system = GetSystemMenu(FALSE)) {
        system->EnableMenuItem(win::SC_SIZE, win::MF_BYCOMMAND | win::MF_GRAYED);
        system->EnableMenuItem(win::SC_MAXIMIZE, win::MF_BYCOMMAND | win::MF_GRAYED);
    }
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    // Subclassing gives m_list its window handle. It has to come before LayOut, which moves the
    // list only when that handle is set.
    if (win::CWnd* list = GetDlgItem(kList)) {
        m_list.SubclassWindow(list->m_hWnd);
        m_list.SetOwner(this);
    }
    m_background.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(kBackground)));
    CreatePictureButtons();
    // The banner comes before LayOut because its size is one of the layout's inputs.
    CreateBanner();
    SetWindowText(m_title.c_str());
    win::RECT client;
    GetClientRect(&client);
    LayOut(client);
    UpdateData(FALSE);
    return TRUE;
}

void CConfWnd::CreatePictureButtons()
{
    CreatePictureButton(this, m_closeButton, {kClose, 53, 24, 299, 298, 0, 297});
    CreatePictureButton(this, m_sendButton, {kSend, 57, 24, 170, 172, 0, 175});
    CreatePictureButton(this, m_inviteButton, {kInvite, 104, 21, 209, 208, 0, 210});
    CreatePictureButton(this, m_topStrip, {kTopStrip, 360, 45, 151, 0, 0, 0});
}

void CConfWnd::CreateBanner()
{
    if (!m_bannerHost)
        return;
    // A false result and a null banner both count as failure. Clearing m_bannerHost makes LayOut
    // reserve no banner space and keeps LayOut and the destructor from calling the host.
    if (!m_bannerHost->CreateBanner(this, &m_banner) || !m_banner) {
        // No banner now means none for the window's life.
        m_bannerHost = nullptr;
        m_banner = nullptr;
        return;
    }
    uint16_t width = 0, height = 0;
    m_bannerHost->GetBannerSize(m_banner, &width, &height);
    m_bannerSize = win::SIZE{width, height};
    // The banner keeps an empty rectangle until LayOut gives it its place.
    m_bannerHost->MoveBanner(m_banner, 0, 0, 0, 0);
}

void CConfWnd::LayOut(const win::RECT& client)
{
    win::CWnd* transcript = GetDlgItem(kTranscript);
    win::CWnd* input = GetDlgItem(kInput);
    if (!transcript || !input)
        return;
    // While this is false OnEraseBkgnd paints nothing, so the moves below do not draw the
    // background and label at outdated positions. The repaint at the end runs with the flag set
    // again.
    m_laidOut = false;
    win::RECT now;
    // The transcript's present left edge, converted from screen to client coordinates, is fed back
    // as the margin, so repeated layouts start from where the control stands.
    transcript->GetWindowRect(&now);
    ScreenToClient(&now);
    ConfWindowLayoutInput in;
    in.width = client.right - client.left;
    in.height = client.bottom - client.top;
    in.transcriptLeft = now.left;
    // Stands in when the Send button has no window; 57 by 24 are the same numbers
    // CreatePictureButtons passes for it.
    win::RECT send{0, 0, 57, 24};
    if (m_sendButton.m_hWnd)
        m_sendButton.GetClientRect(&send);
    in.sendHeight = send.bottom - send.top;
    in.banner = m_bannerHost ? m_bannerSize : win::SIZE{};
    const ConfWindowLayout out = LayOutConfWindow(in);

    transcript->MoveWindow(&out.transcript);
    input->MoveWindow(&out.input);
    if (m_list.m_hWnd)
        m_list.MoveWindow(&out.list);
    if (m_bannerHost)
        m_bannerHost->MoveBanner(m_banner, int16_t(out.banner.left), int16_t(out.banner.top),
                                 int16_t(out.banner.right - out.banner.left),
                                 int16_t(out.banner.bottom - out.banner.top));
    // SWP_NOSIZE makes the zero width and height ignored, so a button changes only its position;
    // one without a window is skipped.
    const auto place = [](CHoverButton& button, int x, int y) {
        if (button.m_hWnd)
            button.SetWindowPos(nullptr, x, y, 0, 0,
                                win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    };
    place(m_closeButton, out.closeX, out.buttonRow);
    place(m_sendButton, out.sendX, out.buttonRow);
    place(m_inviteButton, out.inviteX, out.buttonRow);
    place(m_topStrip, 0, 0);
    m_labelX = out.labelX;
    m_laidOut = true;
    Invalidate(TRUE);
    UpdateWindow();
}

void CConfWnd::MoveTo(int x, int y, int width, int height)
{
    if (!m_hWnd)
        return;
    // The client passes (0, 0) for a window of its own: the minimum size then applies at once.
    const int w = std::max(width + confwindow::kAddedWidth, confwindow::kMinWidth);
    // Both dimensions are raised to the same minimum that OnGetMinMaxInfo reports, so a small
    // request cannot produce a window the layout has no room for.
    const int h = std::max(height, confwindow::kMinHeight);
    win::SetWindowPos(m_hWnd, nullptr, x, y, w, h, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CConfWnd::SetTopMost(bool topMost)
{
    // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the
    // z-order changes, without activating the window.
    if (m_hWnd)
        win::SetWindowPos(m_hWnd, topMost ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

bool CConfWnd::GetPlacement(win::RECT& placement)
{
    if (!m_hWnd)
        return false;
    GetWindowRect(&placement);
    return true;
}

void CConfWnd::OnGetMinMaxInfo(win::MINMAXINFO* info)
{
    CIMDlg::OnGetMinMaxInfo(info);
    // Set after the base call, so these limits replace whatever the base put there.
    info->ptMinTrackSize.x = confwindow::kMinWidth;
    info->ptMinTrackSize.y = confwindow::kMinHeight;
}

// ---- participants ----

void CConfWnd::AddParticipant(const ParticipantRecord& record)
{
    // The record is kept even while the list box has no window; only the label depends on the
    // handle.
    Participants().AddParticipantRecord(record);
    if (m_list.m_hWnd)
        m_list.AddParticipant(record);
}

void CConfWnd::RemoveParticipant(uint32_t member)
{
    // The record has to go first, because DropLabelsWithout checks the labels against the records
    // that remain. If two members share the label Ann, removing one leaves the item and removing
    // the second drops it.
    Participants().RemoveParticipantRecord(member);
    // By label: the list merges people of one label, so the item stays while anyone holds it.
    if (m_list.m_hWnd)
        m_list.DropLabelsWithout(Participants());
}

void CConfWnd::ClearParticipants()
{
    CMessageDlgBase::ClearParticipants();
    if (m_list.m_hWnd)
        m_list.Clear();
}

std::string CConfWnd::GetParticipantName(uint32_t member)
{
    return Participants().GetParticipantName(member);
}

bool CConfWnd::HitParticipantList(int x, int y)
{
    return IsPointOverChild(m_list.m_hWnd, x, y);
}

void CConfWnd::TakeText(const std::string&)
{
    // The dropped name is ignored. The frame gathers its marked people before Invite opens the
    // dialog, which is to list them.
    m_frame.CollectInvitees();
    Invite(false);
}

// ---- commands ----

bool CConfWnd::RefuseWhileDown(bool bringFrameForward)
{
    // Returns true after telling the user why the action cannot go on. The frame's connection is
    // tested first, then the conference service and a joined conference, so a lost connection gets
    // its own message. A false result also guarantees that m_client is set, which Invite relies
    // on.
    IConfFrame& frame = m_frame;
    if (!frame.IsServiceUp()) {
        win::AfxMessageBox(kesto::IDS_DISCONNECTED_RECONNECT);
        return true;
    }
    if (bringFrameForward)
        frame.BringForward();
    if (!m_client || !m_client->IsServiceUp() || m_conferenceId == 0) {
        win::AfxMessageBox(kesto::IDS_CONFERENCE_UNAVAILABLE);
        return true;
    }
    return false;
}

void CConfWnd::SendInput()
{
    // Sending counts as activity: the away state ends and the idle count restarts even when the
    // line is then refused.
    IConfFrame& frame = m_frame;
    if (frame.IsAway())
        frame.SetActive();
    frame.ResetIdleCount();
    if (RefuseWhileDown(/*bringFrameForward=*/false))
        return;
    // Cleans the line as every message window does; a line left empty is not sent.
    CIMDlg::SendInput();
}

// Called back by the base with the cleaned line. The member and kind are ignored; the id is read
// from m_conferenceId at this moment, so a change through SetMember takes effect at once.
void CConfWnd::Send(win::DWORD, int, const std::string& text)
{
    if (m_client)
        m_client->SendText(text, m_conferenceId);
}

void CConfWnd::Invite(bool fromButton)
{
    IConfFrame& frame = m_frame;
    if (frame.IsAway())
        frame.SetActive();
    if (RefuseWhileDown(/*bringFrameForward=*/true))
        return;
    // A window without an entry gives index -1, for which GetEntry returns null, so the one test
    // below covers both lookups.
    const IConfClient::EntryInfo* entry = m_client->GetEntry(m_client->FindEntryByWindow(this));
    if (!entry)
        return;
    m_client->OpenInviteDialog(entry->name, entry->conferenceId, fromButton);
}

void CConfWnd::AddSelected()
{
    const std::string label = m_list.SelectedLabel();
    if (label.empty())
        return;
    // A label is a person's key name or, without one, the member name. The record turns a key name
    // back into the member name; when none is found, the label itself is passed on.
    const ParticipantRecord* record = Participants().FindParticipantByKey(label);
    m_frame.AddPersonOrGroup(record ? record->name : label);
}

void CConfWnd::OnCancel()
{
    // With a client, CloseWindow deletes this object before it returns, so no code that uses a
    // member may follow that call.
    ShowWindow(win::SW_HIDE);
    if (!m_client) {
        DestroyWindow();
        return;
    }
    // The client leaves the conference, destroys the window and deletes this object.
    m_client->CloseWindow(this, false);
}

// ---- painting ----

win::BOOL CConfWnd::OnEraseBkgnd(win::CDC* pDC)
{
    // TRUE tells Windows that the background is dealt with, so it does no erasing of its own.
    // Before the first layout m_labelX has no useful value yet.
    if (!m_laidOut || !pDC)
        return TRUE;
    win::RECT client;
    GetClientRect(&client);
    if (!m_background.IsEmpty())
        m_background.Draw(pDC->m_hDC, client);
    else
        pDC->FillSolidRect(&client, win::GetSysColor(win::COLOR_BTNFACE));
    win::CFont* old = pDC->SelectObject(&m_labelFont);
    pDC->SetBkMode(win::TRANSPARENT);
    pDC->SetTextColor(win::RGB(0, 0, 0));
    pDC->TextOut(m_labelX, 2, std::string_view("People here:"));
    // The previous font goes back into the device context so that m_labelFont does not stay
    // selected in it.
    pDC->SelectObject(old);
    return TRUE;
}

void CConfWnd::OnPaint()
{
    if (!IsIconic()) {
        CIMDlg::OnPaint();
        return;
    }
    // Creating the paint context also validates the window; without it Windows would keep sending
    // WM_PAINT to the minimised window.
    win::CPaintDC dc(this);
    win::RECT client;
    GetClientRect(&client);
    const int cx = win::GetSystemMetrics(win::SM_CXICON), cy = win::GetSystemMetrics(win::SM_CYICON);
    // Centres the icon, with the added 1 rounding the halved gap up: a client width of 36 and an
    // icon of 32 give (36 - 32 + 1) / 2 = 2.
    win::DrawIcon(dc.m_hDC, (client.right - cx + 1) / 2, (client.bottom - cy + 1) / 2, m_icon);
}

void CConfWnd::OnActivate(win::UINT state, win::CWnd* other, win::BOOL minimized)
{
    if (IsIconic()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    CIMDlg::OnActivate(state, other, minimized);
}

win::LRESULT CConfWnd::OnQueryDragIcon(win::WPARAM, win::LPARAM)
{
    return reinterpret_cast<win::LRESULT>(m_icon);
}

void CConfWnd::OnMeasureItem(int id, win::MEASUREITEMSTRUCT* measure)
{
    // Windows asks the owner of an owner-drawn list for item sizes, so the dialog has to pass the
    // question on to m_list.
    if (id == kList)
        m_list.MeasureItem(measure);
    else
        CIMDlg::OnMeasureItem(id, measure);
}

win::LRESULT CConfWnd::OnDeleteItem(win::WPARAM wParam, win::LPARAM lParam)
{
    // WM_DELETEITEM also goes to the owner, so m_list learns of a removed item only through this
    // call.
    if (int(wParam) == kList)
        m_list.DeleteItem(reinterpret_cast<const win::DELETEITEMSTRUCT*>(lParam));
    return TRUE;
}

const win::MessageMap* CConfWnd::GetMessageMap() const
{
    // Built once, on the first call, and shared by the windows of this class; CIMDlg's map is
    // passed in so that its handlers stay reachable.
    static const win::MessageMap map(CIMDlg::GetMessageMap(),
                                     {
                                         win::MapCommand(kInvite, &CConfWnd::OnInviteClicked),
                                         win::MapCommand(kAdd, &CConfWnd::OnAddClicked),
                                         win::MapMessage(win::WM_DELETEITEM, &CConfWnd::OnDeleteItem),
                                         win::MapMessage(win::WM_QUERYDRAGICON, &CConfWnd::OnQueryDragIcon),
                                     });
    return &map;
}

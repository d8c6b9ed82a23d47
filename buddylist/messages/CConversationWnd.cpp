/*
 * Runs one window in two forms. OnInitDialog makes the buttons, pictures and optional banner and
 * ends in CompactLayout; OnRespond then switches for good to the full form, which LayOut arranges.
 * Both forms measure the transcript control, ask the layout functions for positions and move the
 * parts there. m_responded picks the form, and m_laidOut holds back painting until the parts are
 * placed. Typed lines and invitations leave through the manager, while settings, presence and
 * adding a person go through the host.
 */
#include "buddylist/messages/CConversationWnd.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/im/IncomingDecision.h"
#include "buddylist/im/InstantMessageBlocks.h"
#include "buddylist/messages/ConversationLayout.h"
#include "buddylist/messages/IBannerHost.h"
#include "buddylist/messages/IMessageWindowHost.h"
#include "buddylist/messages/MessageWindowFrame.h"
#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"

namespace {

// A button's command id, its size in pixels and the picture ids of its faces.
struct ButtonSpec
{
    int id;
    int width, height;
    win::WORD normal, pressed, disabled;
};
// Cancel, Conference, Add and Respond/Send sit in the button row in this order.
constexpr ButtonSpec kCancelSpec{win::IDCANCEL, 62, 21, 180, 171, 174};
constexpr ButtonSpec kConferenceSpec{CConversationWnd::kConference, 89, 21, 214, 202, 213};
constexpr ButtonSpec kAddSpec{CConversationWnd::kAdd, 51, 21, 190, 188, 189};
// Respond and Send share the fourth place of the row: PlaceCompact puts Respond there, LayOut puts
// Send.
constexpr ButtonSpec kRespondSpec{CConversationWnd::kRespond, 65, 22, 179, 181, 173};
constexpr ButtonSpec kSendSpec{CIMDlg::kSend, 64, 21, 303, 302, 300};

} // namespace

CConversationWnd::CConversationWnd(CIMManager& manager, bool buddy, IMessageWindowHost& host)
    : CIMDlg(kTemplateId, host), m_manager(manager), m_buddy(buddy)
{
}

CConversationWnd::~CConversationWnd()
{
    // The banner was made on this window's handle, so it is closed while that window still exists.
    if (m_bannerHost && m_banner)
        m_bannerHost->CloseBanner(m_banner);
    // Destroying the window here, in the most derived destructor, means messages sent during
    // destruction still find this class's members alive.
    if (m_hWnd)
        DestroyWindow();
}

bool CConversationWnd::Create(uint32_t member, const std::string& name)
{
    // A top-level window of its own: minimising the frame leaves the conversation in place.
    return CIMDlg::Create(member, name, *this, nullptr) && m_hWnd != nullptr;
}

// Member 42, nickname "Katharina" and time "153007" give 0x1E, "42153007", a line feed and
// "Katharin's conference". Nothing separates the member from the time; the time's fixed six digits
// mark where the member ends. The cut counts bytes, and an empty nickname leaves just "'s
// conference".
std::string CConversationWnd::ConferenceKey(uint32_t ownMember, const std::string& nickname,
                                            const std::string& hhmmss)
{
    const std::string title =
        (nickname.size() > kTitleNickname ? nickname.substr(0, kTitleNickname) : nickname) + "'s conference";
    return std::string(1, '\x1e') + std::to_string(ownMember) + hhmmss + "\n" + title;
}

win::BOOL CConversationWnd::OnInitDialog()
{
    CIMDlg::OnInitDialog();
    PrepareMessageWindowFrame(*this, kIcon);

    const std::pair<CHoverButton*, ButtonSpec> buttons[] = {{&m_cancelButton, kCancelSpec},
                                                            {&m_respondButton, kRespondSpec},
                                                            {&m_addButton, kAddSpec},
                                                            {&m_sendButton, kSendSpec},
                                                            {&m_conferenceButton, kConferenceSpec}};
    // The buttons all start at the client corner and get their real places from the layout. Later
    // moves pass SWP_NOSIZE, so the size given here is the one they keep.
    for (const auto& [button, spec] : buttons) {
        button->Create(this, win::RECT{0, 0, spec.width, spec.height}, win::UINT(spec.id), FALSE, TRUE);
        button->SetImageIds(spec.normal, spec.pressed, 0, spec.disabled);
    }

    SetWindowText((Name() + " [started: " + win::FormatLocalTime("%H:%M:%S") + "]").c_str());
    // Taken before CompactLayout resizes the window, because OnRespond goes back to this height.
    GetWindowRect(&m_initialRect);
    m_background.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(kBackground)));
    m_topStrip.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(kTopStrip)));

    // The size is kept because the layouts reserve room by it; without a banner it stays 0 by 0.
    // The banner itself is held at zero size until a layout places it.
    if (m_bannerHost) {
        if (m_bannerHost->CreateBanner(m_hWnd, m_banner) && m_banner) {
            m_bannerSize = m_bannerHost->GetBannerSize(m_banner);
            m_bannerHost->MoveBanner(m_banner, 0, 0, 0, 0);
        } else {
            // No banner made: the window works without one and never calls the host again.
            m_bannerHost = nullptr;
            m_banner = 0;
        }
    }
    // Comes last: it moves the buttons made above, needs the banner's size and shows the window.
    CompactLayout();
    return TRUE;
}

// The control's rectangle in client coordinates; all zeros when the dialog has no such control.
win::RECT CConversationWnd::ItemRect(int id)
{
    win::RECT r{};
    if (win::CWnd* item = GetDlgItem(id)) {
        item->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

CHoverButton* CConversationWnd::PictureButton(int id)
{
    // The handle test skips buttons not created yet, so before OnInitDialog the answer is null for
    // every id.
    for (CHoverButton* button : {&m_cancelButton, &m_respondButton, &m_addButton, &m_sendButton, &m_conferenceButton})
        if (button->m_hWnd && win::GetDlgCtrlID(button->m_hWnd) == id)
            return button;
    return nullptr;
}

void CConversationWnd::CompactLayout()
{
    m_sendButton.ShowWindow(win::SW_HIDE);
    const win::RECT transcript = ItemRect(kTranscript);
    ConversationMetrics metrics;
    metrics.margin = transcript.left;
    metrics.transcriptTop = transcript.top;
    metrics.transcriptHeight = transcript.bottom - transcript.top;
    metrics.buttonHeight = kCancelSpec.height;
    metrics.banner = m_bannerSize;
    // m_laidOut is still false here, so a LayOut call arriving during this resize returns at once
    // and the placing is left to PlaceCompact below.
    SetWindowPos(nullptr, 10, 30, kCompactWidth, CompactWindowHeight(metrics),
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::RECT client;
    // The height set above is the whole window's; the layout needs what is left inside the frame
    // and caption, so the client area is read back.
    GetClientRect(&client);
    PlaceCompact(metrics, client);
    ShowWindow(win::SW_SHOW);
}

void CConversationWnd::PlaceCompact(const ConversationMetrics& metrics, const win::RECT& client)
{
    const ConversationLayout out =
        CompactConversationLayout(metrics, client.right - client.left, client.bottom - client.top);
    // The order must match the layout's buttonX, which is read by the same index.
    CHoverButton* row[4] = {&m_cancelButton, &m_conferenceButton, &m_addButton, &m_respondButton};
    for (int i = 0; i < 4; ++i)
        row[i]->SetWindowPos(nullptr, out.buttonX[i], out.buttonRow, 0, 0,
                             win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    EnableButtons();
    if (win::CWnd* t = GetDlgItem(kTranscript))
        t->MoveWindow(&out.transcript);
    // The banner keeps its own size; the layout only chooses its corner.
    if (m_bannerHost)
        m_bannerHost->MoveBanner(m_banner, out.banner.left, out.banner.top, m_bannerSize.cx, m_bannerSize.cy);
    // From here on OnEraseBkgnd draws, and LayOut follows size changes of the compact form.
    m_laidOut = true;
}

// Runs with every layout, so changed names or settings show at the next one. Conference is off
// when the window's name matches either of the user's own two names; Add is off for someone
// already a buddy or bearing the invitation nickname.
void CConversationWnd::EnableButtons()
{
    const CIniSettings& settings = Host().Settings();
    m_conferenceButton.Enable(Name() != settings.GetLastName() && Name() != m_manager.GetMyDisplayName());
    m_addButton.Enable(!m_buddy && Name() != settings.GetInviteNickName());
}

void CConversationWnd::LayOut(const win::RECT& client)
{
    if (!m_responded) {
        // The compact window has a fixed frame, but a window manager may still size it: its parts
        // follow the client area as they did when it opened.
        if (!m_laidOut)
            return;
        const win::RECT transcript = ItemRect(kTranscript);
        ConversationMetrics metrics;
        metrics.margin = transcript.left;
        metrics.buttonHeight = kCancelSpec.height;
        metrics.banner = m_bannerSize;
        PlaceCompact(metrics, client);
        Invalidate(TRUE);
        return;
    }
    // Stops OnEraseBkgnd from painting while the parts are on the move; the flag returns once all
    // are placed, and the repaint at the end shows the finished arrangement in one go.
    m_laidOut = false;
    // The margin and top are read from where the transcript stands now, so each layout builds on
    // the result of the one before.
    const win::RECT transcript = ItemRect(kTranscript);
    ConversationMetrics metrics;
    metrics.margin = transcript.left;
    metrics.transcriptTop = transcript.top;
    metrics.buttonHeight = kCancelSpec.height;
    metrics.banner = m_bannerSize;
    const ConversationLayout out =
        FullConversationLayout(metrics, transcript.left, client.right - client.left, client.bottom - client.top);
    if (win::CWnd* t = GetDlgItem(kTranscript))
        t->MoveWindow(&out.transcript);
    if (win::CWnd* input = GetDlgItem(kInput))
        input->MoveWindow(&out.input);
    if (m_bannerHost)
        m_bannerHost->MoveBanner(m_banner, out.banner.left, out.banner.top, m_bannerSize.cx, m_bannerSize.cy);
    CHoverButton* row[4] = {&m_cancelButton, &m_conferenceButton, &m_addButton, &m_sendButton};
    for (int i = 0; i < 4; ++i)
        row[i]->SetWindowPos(nullptr, out.buttonX[i], out.buttonRow, 0, 0,
                             win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    EnableButtons();
    m_laidOut = true;
    Invalidate(TRUE);
    UpdateWindow();
}

// Ends the away state when the user acts; any other presence value is left as it is.
void CConversationWnd::LeaveAway()
{
    IMessageWindowHost& host = Host();
    if (host.Settings().GetInvisible() == kPresenceAway)
        host.SetActive();
}

void CConversationWnd::OnRespond()
{
    LeaveAway();
    // Both flags change before the resize below, so a LayOut call it causes already takes the full
    // form, and nothing is painted until that layout is done.
    m_responded = true;
    m_laidOut = false;
    m_sendButton.ShowWindow(win::SW_SHOW);
    m_respondButton.ShowWindow(win::SW_HIDE);
    // A later DM_GETDEFID, such as CDefaultButtonEdit sends on Enter, now answers Send.
    SendMessage(win::DM_SETDEFID, kSend, 0);
    if (win::CWnd* input = GetDlgItem(kInput))
        input->ShowWindow(win::SW_SHOW);
    // SWP_FRAMECHANGED makes the system recalculate the frame; without it the new sizing border
    // might not take effect. The system menu's Size entry is enabled separately.
    ModifyStyle(0, win::WS_THICKFRAME, win::SWP_FRAMECHANGED);
    if (win::CMenu* menu = GetSystemMenu(FALSE))
        menu->EnableMenuItem(win::UINT(win::SC_SIZE), win::MF_BYCOMMAND | win::MF_ENABLED);
    // Takes the responded width and the height the dialog had before CompactLayout; the top left
    // corner stays.
    SetWindowPos(nullptr, 0, 0, kRespondedWidth, m_initialRect.bottom - m_initialRect.top,
                 win::SWP_NOMOVE | win::SWP_NOZORDER);
    FocusInput();
}

void CConversationWnd::SendInput()
{
    // Sending counts as activity, so the away state and idle count are dealt with before the base
    // class sends the line.
    LeaveAway();
    Host().ResetIdleCount();
    CIMDlg::SendInput();
}

void CConversationWnd::Send(win::DWORD member, int kind, const std::string& text)
{
    m_manager.SendFromWindow(member, static_cast<uint16_t>(kind), text);
}

void CConversationWnd::OnStartConference()
{
    // Runs before the checks, so the away state ends even when no invitation goes out.
    LeaveAway();
    IMessageWindowHost& host = Host();
    if (!host.IsConferenceServiceUp()) {
        win::MessageBox(m_hWnd, ResString(kesto::IDS_CONFERENCE_UNAVAILABLE).c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        return;
    }
    // Compares member ids, where EnableButtons compares names; inviting oneself silently does
    // nothing.
    const uint32_t own = m_manager.GetMyMember();
    if (Member() == own)
        return;
    // The time makes keys from the same member differ from one second to the next; two within the
    // same second under one nickname are equal.
    const std::string key =
        ConferenceKey(own, host.Settings().GetInviteNickName(), win::FormatLocalTime("%H%M%S"));
    // Held in a local because the call below gets only a pointer and a length, so the bytes must
    // last until it returns.
    const imblock::Bytes block = imblock::Invitation(key);
    m_manager.SendAndRemember(Member(), kInstantMessageKind, host.Settings().GetInviteMsg(), block.data(),
                              static_cast<uint32_t>(block.size()), true);
}

void CConversationWnd::OnAddPerson()
{
    Host().AddPersonOrGroup(Name());
}

void CConversationWnd::OnCancel()
{
    ShowWindow(win::SW_HIDE);
    // The manager unregisters, destroys and deletes this window: nothing of it is used after.
    m_manager.CloseMessageWindow(this, false);
}

// False means there is no window. A minimised one still answers true, with a zero rectangle,
// because its window rectangle would not be its normal place.
bool CConversationWnd::GetPlacement(win::RECT& placement)
{
    if (!m_hWnd)
        return false;
    if (IsIconic())
        placement = win::RECT{};
    else
        GetWindowRect(&placement);
    return true;
}

void CConversationWnd::HandOverConference(std::vector<QueuedLine>& lines)
{
    std::vector<CTranscriptLine> shown;
    std::vector<std::string> names;
    Transcript().GetMessages(shown, names);
    // Lines are added after those already in the list. Names are paired by index: with three lines
    // and two names, the third line gets an empty name.
    for (size_t i = 0; i < shown.size(); ++i)
        lines.push_back(QueuedLine{i < names.size() ? names[i] : std::string(), shown[i].text, shown[i].colour});
}

void CConversationWnd::SetTopMost(bool topMost)
{
    SetMessageWindowTopMost(*this, topMost);
}

void CConversationWnd::MoveTo(int x, int y)
{
    if (m_hWnd)
        SetWindowPos(nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

win::BOOL CConversationWnd::OnEraseBkgnd(win::CDC* pDC)
{
    // Each path answers TRUE, so the default erase never runs, even when nothing is drawn.
    if (!m_laidOut || !pDC)
        return TRUE;
    win::RECT client;
    GetClientRect(&client);
    const int stripWidth = m_topStrip.GetWidth(), stripHeight = m_topStrip.GetHeight();
    if (stripWidth <= 0)
        return TRUE;
    // The picture is composed off screen and copied once, so the overlapping strips do not
    // flicker.
    win::CDC memory;
    win::CBitmap bitmap;
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, client.right, client.bottom))
        return TRUE;
    win::CBitmap* old = memory.SelectObject(&bitmap);
    m_background.Draw(memory.m_hDC, client);
    // With a strip 300 wide and a client area of 350 this is 50: copies go to 0, 20 and 40 and the
    // strip itself to 50, leaving 20, 20 and 10 columns of the copies visible. In a window
    // narrower than the strip it is negative, no copies are drawn and the strip's left part is cut
    // off.
    const int stripLeft = client.right - stripWidth;
    // The strip's leftmost slice continues it to the left edge: each copy of the strip leaves its
    // first columns where the next one starts, and the strip itself comes last.
    for (int x = 0; x < stripLeft; x += kSliceWidth)
        m_topStrip.Draw(memory.m_hDC, win::RECT{x, 0, x + stripWidth, stripHeight});
    m_topStrip.Draw(memory.m_hDC, win::RECT{stripLeft, 0, client.right, stripHeight});
    pDC->BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, win::SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, and bitmap is destroyed
    // before memory.
    memory.SelectObject(old);
    return TRUE;
}

void CConversationWnd::OnGetMinMaxInfo(win::MINMAXINFO* info)
{
    // The base goes first so that the minimum sizes set here have the last word, in both forms.
    CIMDlg::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
}

const win::MessageMap* CConversationWnd::GetMessageMap() const
{
    // Built on the first call and shared by all windows of this class. The base is named
    // explicitly because an unqualified call would enter this function again. Cancel needs no
    // entry, as it comes through OnCancel.
    static const win::MessageMap map(CIMDlg::GetMessageMap(),
                                     {
                                         win::MapControl(win::BN_CLICKED, kRespond, &CConversationWnd::OnRespond),
                                         win::MapControl(win::BN_CLICKED, kConference,
                                                         &CConversationWnd::OnStartConference),
                                         win::MapControl(win::BN_CLICKED, kAdd, &CConversationWnd::OnAddPerson),
                                     });
    return &map;
}

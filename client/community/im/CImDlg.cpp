/*
 * Runs the window that sends one private message. Opened for a member it sends straight to that
 * id; opened without one it first looks the typed name up, and OnLocateResult either sends or
 * reports why not. Each edit, gesture choice and change of the busy state passes through
 * UpdateButtons, which rereads the controls and decides what may be pressed. The site keeps one
 * window per member id, with 0 for the window without a recipient. A sent message destroys the
 * window, and the object deletes itself at the end of that.
 */
#include "client/community/im/CImDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/community/im/CPendingList.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/input/ChatSendRoad.h"
#include "client/room/roomapp/IRoomApp.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/base/StrCase.h"
#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"

#include <memory>

namespace {

// CGesturePalette::ShowAt: which palette opens.
constexpr int kOpenGestures = 0;
constexpr int kOpenEmoticons = 1;

} // namespace

const win::MessageMap* CImDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapCommand(kAvailableButton, &CImDlg::OnAvailable),
            win::MapCommand(kGesturesButton, &CImDlg::OnGestures),
            win::MapCommand(kEmoticonsButton, &CImDlg::OnEmoticons),
            win::MapControl(win::EN_CHANGE, kRecipientEdit, &CImDlg::OnEditChange),
            win::MapControl(win::EN_CHANGE, kMessageEdit, &CImDlg::OnEditChange),
        });
    return &map;
}

// Member id 0 means no recipient yet. newIm records this for the window's whole life, because a
// lookup may fill in memberId later.
CImDlg::CImDlg(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app, uint32_t memberId,
               const std::string& name)
    : win::CDialog(kTemplate, nullptr), newIm(memberId == 0), memberId(memberId), recipient(name), sendButton(app),
      availableButton(app), gestureButton(app),
      m_site(site), m_boxes(boxes)
{
}

CImDlg::~CImDlg()
{
    // Takes an unanswered lookup out of the pending list, which was given this object as the one
    // to answer.
    if (request)
        if (CPendingList* pending = m_site.PendingList())
            pending->RemoveByRequest(request);
}

CImDlg* CImDlg::Make(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app, uint32_t memberId,
                     const std::string& name)
{
    auto* dialog = new CImDlg(site, boxes, app, memberId, name);
    if (!dialog->Create(kTemplate, nullptr)) {
        delete dialog;
        return nullptr;
    }
    // Registered only once the window exists, under the same id that OnDestroy clears: 0 for a
    // window without a recipient.
    site.SetImWindow(memberId, dialog);
    dialog->ShowWindow(win::SW_SHOW);
    return dialog;
}

CImDlg* CImDlg::ShowImWindow(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app, uint32_t memberId,
                             const std::string& name)
{
    // An open window keeps its text and recipient; the name passed in is then not used.
    if (CImDlg* open = site.GetImWindow(memberId)) {
        win::BringWindowToTop(open->m_hWnd);
        return open;
    }
    return Make(site, boxes, app, memberId, name);
}

CImDlg* CImDlg::ShowNewImWindow(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app)
{
    return ShowImWindow(site, boxes, app, 0, std::string());
}

win::BOOL CImDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CentreOnDesktop(m_hWnd);
    const win::HWND recipientEdit = win::GetDlgItem(m_hWnd, kRecipientEdit);
    // A known recipient is fixed, so typing starts in the message. Otherwise the name is needed
    // first.
    if (!newIm) {
        SetDlgItemText(kRecipientEdit, recipient.c_str());
        win::EnableWindow(recipientEdit, FALSE);
        win::SetFocus(win::GetDlgItem(m_hWnd, kMessageEdit));
    } else {
        win::SetFocus(recipientEdit);
        win::EnableWindow(win::GetDlgItem(m_hWnd, kAvailableButton), FALSE);
    }
    win::EnableWindow(win::GetDlgItem(m_hWnd, kSendButton), FALSE);
    SetDefID(kSendButton);
    m_arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
    m_wait = win::LoadCursor(nullptr, win::IDC_WAIT);

    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    for (auto [button, id] : {std::pair<win::CWnd*, int>{&sendButton, kSendButton},
                              {&availableButton, kAvailableButton},
                              {&gestureButton, kGesturesButton}}) {
        // A button missing from the template stays without a window handle, which is why later
        // code tests m_hWnd.
        if (win::HWND h = win::GetDlgItem(m_hWnd, id))
            button->SubclassWindow(h);
    }
    sendButton.SetBitmaps(kSendPicture, kDisabledSendPicture, face, face);
    availableButton.SetBitmaps(0, 0, face, face);
    gestureButton.SetBackColor(face);
    gestureButton.SetPicture({}, {}, m_site.GestureFolder());
    if (gestureButton.m_hWnd)
        gestureButton.ShowWindow(m_site.GesturesInIm() ? win::SW_SHOW : win::SW_HIDE);
    if (CGesturePalette* palette = m_site.GesturePalette())
        palette->SetFolder(m_site.GestureFolder(), 0);
    // Starts with no gesture chosen and, through UpdateButtons, gives the buttons their first real
    // state.
    SetFile(0);
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its default
    // control.
    return FALSE;
}

win::BOOL CImDlg::OnSetCursor(win::CWnd* /*pWnd*/, win::UINT /*nHitTest*/, win::UINT /*message*/)
{
    win::SetCursor(busy ? m_wait : m_arrow);
    // TRUE ends the processing here, so the default handling does not replace the cursor.
    return TRUE;
}

void CImDlg::ReadControls()
{
    recipient = TrimChatText(GetDlgItemText(kRecipientEdit));
    message = TrimChatText(GetDlgItemText(kMessageEdit));
}

// Both buttons need a recipient and no running lookup; Send also needs a message or a gesture.
// With "Ann" as recipient, an empty message and a chosen gesture, Send is enabled.
void CImDlg::UpdateButtons()
{
    ReadControls();
    std::string gesture;
    gestureButton.GetText(gesture);
    const bool addressed = !busy && !recipient.empty();
    win::EnableWindow(win::GetDlgItem(m_hWnd, kAvailableButton), addressed);
    win::EnableWindow(win::GetDlgItem(m_hWnd, kSendButton), addressed && (!message.empty() || !gesture.empty()));
}

void CImDlg::SetBusy(bool flag)
{
    busy = flag;
    win::SetCursor(busy ? m_wait : m_arrow);
    UpdateButtons();
}

void CImDlg::OnEditChange()
{
    // The limits are applied before UpdateButtons, so that it reads the texts already cut.
    KeepEditWithin(win::GetDlgItem(m_hWnd, kRecipientEdit), kRecipientLimit);
    KeepEditWithin(win::GetDlgItem(m_hWnd, kMessageEdit), kMessageLimit);
    UpdateButtons();
}

void CImDlg::StartLookup()
{
    CPendingList* pending = m_site.PendingList();
    if (!pending)
        return;
    // Busy disables both buttons, so a second lookup cannot be started from them while this one
    // runs. The request number is kept for the destructor.
    SetBusy(true);
    request = pending->SendImRequest(recipient, *this);
}

void CImDlg::OnAvailable()
{
    ReadControls();
    availabilityCheck = true;
    StartLookup();
}

void CImDlg::OnOK()
{
    // Enter while the lookup runs or with nothing to send does not press a disabled Send.
    if (!win::IsWindowEnabled(win::GetDlgItem(m_hWnd, kSendButton)))
        return;
    ReadControls();
    if (memberId) {
        SendNow();
        return;
    }
    availabilityCheck = false;
    StartLookup();
}

void CImDlg::OnCancel()
{
    DestroyWindow();
}

// Without a pending list nothing is sent and the window stays open. The caller must have read the
// controls first, since the recipient and message are taken from the members.
void CImDlg::SendNow()
{
    CPendingList* pending = m_site.PendingList();
    if (!pending)
        return;
    std::string gesture;
    gestureButton.GetText(gesture);
    const std::unique_ptr<CMsgBlock> block = MakeTextBlock(gesture);
    // A gesture that yields no block is replaced by an empty one, because SendPrivate is handed a
    // block by reference.
    pending->SendPrivate(memberId, recipient, message, block ? *block : CMsgBlock());
    if (CGesturePalette* palette = m_site.GesturePalette())
        palette->ClearSelection();
    m_site.ResetIdleCount();
    DestroyWindow(); // deletes this
}

void CImDlg::OnLocateResult(const TmblList& list)
{
    // The lookup is answered, so the destructor has nothing left to remove.
    request = 0;
    // For "bob", an empty list or a single member shown as "bobby" keeps this string; two members
    // give the several-users one, even if one of them matches exactly. A single "Bob" goes on to
    // the availability and stage checks.
    unsigned box = kUserNotFoundString;
    if (list.count() > 1) {
        box = kSeveralUsersString;
    } else if (list.count() == 1) {
        const auto& found = *static_cast<const ZxElementData*>(list.first().item());
        if (!win::EqualsNoCase(m_site.DisplayName(found), recipient))
            box = kUserNotFoundString;
        else if (availabilityCheck)
            box = kUserAvailableString;
        else if (IsOnAuditoriumStage(found))
            box = kAuditoriumStageString;
        else {
            memberId = found.id();
            SendNow();
            // SendNow may have deleted this object, so no member may be touched after it.
            return;
        }
    }
    m_boxes.ShowInfoBox(CPendingList::kBoxPrefix, box, 0, recipient);
    Idle();
}

void CImDlg::Idle()
{
    SetBusy(false);
    win::SetFocus(win::GetDlgItem(m_hWnd, kRecipientEdit));
}

void CImDlg::SetFile(int fromPalette)
{
    std::string name;
    std::string path;
    CGesturePalette* palette = m_site.GesturePalette();
    // Without a palette, or when called with 0, name and path stay empty and the gesture button is
    // cleared.
    if (fromPalette && palette) {
        palette->GetSelectedName(name);
        if (!name.empty())
            palette->FindGesture(name, path);
    }
    // A path over the limit returns before anything changes, so the earlier gesture stays on the
    // button.
    if (path.size() > kGesturePathLimit) {
        m_boxes.ShowMessageText(1, "Filename is too long.");
        return;
    }
    gestureButton.SetPicture(name, path, m_site.GestureFolder());
    if (sendButton.m_hWnd)
        sendButton.ShowPicture(fromPalette ? TRUE : FALSE);
    UpdateButtons();
}

void CImDlg::OpenPalettes(int openCompanion)
{
    CGesturePalette* gestures = m_site.GesturePalette();
    if (!gestures || !gestureButton.m_hWnd)
        return;
    if (CEmoticonPalette* emoticons = m_site.EmoticonPalette())
        emoticons->LoadSettings(m_site.EmoticonPath());
    std::string chosen;
    gestureButton.GetText(chosen);
    // The palette reports its choice to this window, where SetFile picks it up; the target is set
    // before the palette opens.
    gestures->SetNotifyTarget(this);
    gestures->OpenBeside(gestureButton, m_site.GestureFolder(), chosen, openCompanion);
}

void CImDlg::OnGestures()
{
    OpenPalettes(kOpenGestures);
}

void CImDlg::OnEmoticons()
{
    OpenPalettes(kOpenEmoticons);
}

void CImDlg::OnDestroy()
{
    // A window opened without a recipient is registered under 0 even after a lookup has found,
    // say, member 42, so newIm chooses the slot and not memberId alone.
    m_site.SetImWindow(newIm ? 0 : memberId, nullptr);
    win::CDialog::OnDestroy();
}

void CImDlg::PostNcDestroy()
{
    win::CDialog::PostNcDestroy();
    // Create made a modeless window on a heap object with no other owner; the last window message
    // has been handled, so it is deleted here, after the base class is done.
    delete this;
}

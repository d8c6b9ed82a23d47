/*
 * Owns the in-place transfer manager and acts as the site of both the manager and its dialogs,
 * answering them from the application, the chat window and the member windows. Make creates the
 * manager and End destroys it; outside that span the chat window's messages and the palette's pick
 * are ignored. While it runs, the manager calls back into this object for strings, boxes, dialogs
 * and the gesture palette. Files can be handed over to the peer-to-peer sessions only while
 * UseCalls has supplied them.
 */
#include "client/app/calls/ProgramInPlaceTransfer.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/browser/links/IStageTest.h"
#include "client/community/gallery/CAvatarGalleryDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/settings/DownloadFolder.h"
#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/media/inplaceui/CReceiveFileDlg.h"
#include "client/media/inplaceui/CSendFileDlg.h"
#include "client/media/sessions/PeerSessions.h"
#include "client/core/signals/SafeFileName.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesturePalette.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

namespace {

constexpr uint32_t IDS_AVATAR_LIBRARY = 511;
// Small gallery cells are upright, 48 by 64; large ones are square, so one number serves for both
// sides.
constexpr int kSmallCellWidth = 48, kSmallCellHeight = 64, kLargeCell = 150;

} // namespace

// The arguments are kept as references and are used as late as the destructor, through End, so
// they must outlive this object.
ProgramInPlaceTransfer::ProgramInPlaceTransfer(CRarozedApp& app, ProgramChatWindow& chat, IStageTest& stage,
                                               ProgramMemberWindows& members, IChatLines& lines,
                                               IWidgetHost& widgets)
    : m_app(app), m_chat(chat), m_stage(stage), m_members(members), m_lines(lines), m_widgets(widgets)
{
}

ProgramInPlaceTransfer::~ProgramInPlaceTransfer()
{
    // Destroying m_manager alone would not be enough: End also makes the palette let go of this
    // object.
    End();
}

void ProgramInPlaceTransfer::Make()
{
    // A second call keeps the existing manager and whatever session it has, so calling Make again
    // is harmless to a running transfer.
    if (!m_manager)
        m_manager = std::make_unique<CInPlaceTransfer>(*this, m_lines, m_app);
}

// Can be called repeatedly, since without a manager it returns at once; the destructor relies on
// this after an earlier shutdown. The reset empties m_manager before it deletes the object, so a
// call that arrives through Manager or OnMessage during the teardown already finds none.
void ProgramInPlaceTransfer::End()
{
    if (!m_manager)
        return;
    // OpenGesturePalette gave the palette a pointer to this object as the target of its pick. It
    // is withdrawn first, so the palette cannot call here once the transfer has ended.
    if (CGesturePalette* palette = m_chat.GesturePalette())
        palette->SetTransferMode(nullptr);
    // The manager's destructor closes both dialogs, which report back to it while it still exists.
    m_manager.reset();
}

void ProgramInPlaceTransfer::CloseSession()
{
    if (m_manager)
        m_manager->CloseSession();
}

void ProgramInPlaceTransfer::OnMessage(win::WPARAM wParam, win::LPARAM lParam)
{
    if (m_manager)
        m_manager->OnMessage(wParam, lParam);
}

int ProgramInPlaceTransfer::SendGesture()
{
    // The condition covers both tests: 1 means that a manager exists and took the pick, and 0
    // stands for either one failing.
    return m_manager && m_manager->PickGesture() ? 1 : 0;
}

// ---- the manager's site ----

uint32_t ProgramInPlaceTransfer::MyselfId()
{
    ZxMember* me = m_app.GetMyself();
    // 0 stands for no local member.
    return me ? me->id() : 0;
}

bool ProgramInPlaceTransfer::TransfersAllowed()
{
    if (m_app.GetSettings().EnableSendingFiles == 0)
        return false;
    CPlace* place = m_app.GetPlace();
    // Being on stage forbids transfers even when the setting allows them. Without a place there is
    // no stage to stand on, so the setting alone decides.
    return !place || !m_stage.IsOnStage(*place);
}

bool ProgramInPlaceTransfer::MainWindowMinimised()
{
    CChatWnd* window = m_chat.Window();
    // A chat window that does not exist counts as not minimised.
    return window && window->IsIconic();
}

std::string ProgramInPlaceTransfer::String(uint32_t id)
{
    return CRarozedApp::LoadString(id);
}

void ProgramInPlaceTransfer::PostMessageBox(uint32_t prefixId, const std::string& text)
{
    // The manager's site and the dialogs' site ask for the same posted box under two names, so
    // both end in PostBox.
    PostBox(prefixId, text);
}

void ProgramInPlaceTransfer::PostTransferMessage()
{
    // The message is posted, not sent, so the manager's current call finishes before the chat
    // window handles it.
    if (CChatWnd* window = m_chat.Window())
        window->PostMessage(kWmInPlaceTransfer, 0, 0);
}

std::string ProgramInPlaceTransfer::GestureFolder()
{
    return m_app.GetSettings().GestureDirectory;
}

void ProgramInPlaceTransfer::RescanGestures()
{
    if (CGesturePalette* palette = m_chat.GesturePalette())
        palette->SetFolder(GestureFolder(), 1);
}

std::string ProgramInPlaceTransfer::SelectedGestureTitle()
{
    std::string title;
    if (CGesturePalette* palette = m_chat.GesturePalette())
        palette->GetSelectedTitle(title);
    return title;
}

void ProgramInPlaceTransfer::ClearGestureSelection()
{
    if (CGesturePalette* palette = m_chat.GesturePalette())
        palette->ClearSelection();
}

inplace::IReceiveFileDialog* ProgramInPlaceTransfer::OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId,
                                                                       const std::string& senderName,
                                                                       const CTransferFile& file)
{
    // The dialog keeps calling this object as its site, so it must be closed before this object
    // goes. End sees to that, because the manager's destructor closes the dialogs.
    return CReceiveFileDlg::Start(*this, m_widgets, manager, senderId, senderName, file);
}

inplace::ISendFileDialog* ProgramInPlaceTransfer::OpenSendDialog(CInPlaceTransfer& manager, const std::string& path,
                                                                 uint32_t memberId, const std::string& memberName)
{
    return CSendFileDlg::Start(*this, manager, path, memberId, memberName);
}

// ---- the dialogs' site ----

win::COLORREF ProgramInPlaceTransfer::Color(int index)
{
    return ::GetColor(index);
}

void ProgramInPlaceTransfer::ShowBox(uint32_t prefixId, const std::string& text)
{
    m_app.ShowMessageText(1, CRarozedApp::JoinBoxText(CRarozedApp::LoadString(prefixId), text));
}

void ProgramInPlaceTransfer::PostBox(uint32_t prefixId, const std::string& text)
{
    m_app.PostMessageText(1, CRarozedApp::JoinBoxText(CRarozedApp::LoadString(prefixId), text));
}

bool ProgramInPlaceTransfer::Ask(const std::string& text)
{
    // The modal state must be on exactly while the box is up. The answer is held in a local so
    // that the state is switched off before returning; any answer other than Yes counts as no.
    SetModal(true);
    const bool yes = win::AfxMessageBox(text.c_str(), win::MB_YESNO) == win::IDYES;
    SetModal(false);
    return yes;
}

void ProgramInPlaceTransfer::SetModal(bool modal)
{
    m_app.SetModalState(modal ? 1 : 0);
}

uint32_t ProgramInPlaceTransfer::LookUpMember(const std::string& name)
{
    CPlace* place = m_app.GetPlace();
    // Without a place nothing is asked, and the answer is 0 in place of a request's result.
    return place ? place->SendRequest(name, 0, 1, 0) : 0;
}

void ProgramInPlaceTransfer::ShowIdentity(const ZxElementData& member)
{
    m_members.OpenDescribedIdentity(member, m_members.IsIgnored(member.id(), member.name()));
}

std::string ProgramInPlaceTransfer::AvatarFolder()
{
    return m_app.GetSettings().PersonPict;
}

std::string ProgramInPlaceTransfer::DownloadFolder()
{
    return UserDownloadFolder();
}

std::string ProgramInPlaceTransfer::SafeFileName(const std::string& offered)
{
    // The namespace has to be written out: the bare name would find this method, which would then
    // call itself without end.
    return signals::SafeFileName(offered);
}

bool ProgramInPlaceTransfer::LargeAvatars()
{
    return m_app.GetSettings().BigHeadGallery != 0;
}

void ProgramInPlaceTransfer::OpenGesturePalette(const win::RECT& anchor)
{
    CGesturePalette* palette = m_chat.GesturePalette();
    // Without the gesture palette nothing is prepared at all, the emoticon palette included.
    if (!palette)
        return;
    palette->SetFolder(GestureFolder(), 0);
    if (CEmoticonPalette* emoticons = m_chat.EmoticonPalette()) {
        emoticons->LoadSettings(m_app.GetSettings().EmoticonPath);
        emoticons->SetWindows(nullptr, nullptr);
    }
    // The folder, the emoticons and this target are set before ShowAt, so the palette appears with
    // the current gestures and its first pick already reaches SendGesture here.
    palette->SetTransferMode(this);
    palette->ShowAt(anchor, 0);
}

std::optional<std::string> ProgramInPlaceTransfer::ChooseAvatar(const std::string& folder)
{
    CAvatarGalleryDlg gallery(m_app);
    AvatarGalleryRequest request;
    request.title = CRarozedApp::LoadString(IDS_AVATAR_LIBRARY);
    request.folder = folder;
    request.browse = true;
    const bool large = LargeAvatars();
    // With BigHeadGallery at 1 the cells are 150 by 150, and with 0 they are 48 by 64.
    request.cellWidth = large ? kLargeCell : kSmallCellWidth;
    request.cellHeight = large ? kLargeCell : kSmallCellHeight;
    SetModal(true);
    const bool chosen = gallery.DoModal(request) == win::IDOK;
    SetModal(false);
    // An empty optional means the gallery was cancelled, which keeps that case apart from any
    // path. The modal state is already off here, so both ways out leave it cleared.
    if (!chosen)
        return std::nullopt;
    return gallery.GetChosenPath();
}

CBalloonManager* ProgramInPlaceTransfer::Balloons()
{
    return m_chat.Balloons();
}

bool ProgramInPlaceTransfer::SendPeerToPeer(uint32_t memberId, const std::string& memberName, const std::string& path)
{
    // False also when there are no sessions: m_calls is null until ProgramMedia is constructed and
    // again once it is destroyed.
    return m_calls && m_calls->SendFile(memberId, memberName, path);
}

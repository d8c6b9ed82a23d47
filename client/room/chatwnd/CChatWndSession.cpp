// The chat window's messages and its part in the session: chat lines and pages through the tab
// host, event transcripts, the status bar, the idle count and the directory program, palette
// changes, closing and the end of the desktop session, the reset when the place disconnects, and
// its end.
#include "client/room/chatwnd/CChatWnd.h"

#include "client/browser/links/IDirectorySite.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/IAppState.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/chatwnd/EventTranscript.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/chatwnd/ITranscriptSink.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/IChatPageMaker.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/framework/CWinApp.h"
#include "widgets/AppPaletteScope.h"

#include <string>

namespace {

// The messages of the chat window that the client core posts and handles.
bool IsCoreMessage(win::UINT message)
{
    // The range takes in both of its end constants, so a message numbered between them reaches the
    // site with no change here. The remaining four are tested by name.
    return (message >= kWmAvatarZoom && message <= kWmInPlaceTransfer) || message == kWmRunPostedStep ||
           message == kWmFavouritesDownloaded || message == kWmVoiceDlgClosed || message == kWmFileDlgClosed;
}

// An event transcript goes to the room page's separators and its target's page.
class WindowTranscriptSink : public ITranscriptSink
{
public:
    explicit WindowTranscriptSink(CChatWnd& window) : m_window(window) {}
    void AddSeparator(const std::string& title) override { m_window.AddRoomSeparator(0, title); }
    void AddLine(uint32_t targetId, const std::string& speaker, bool stage, const std::string& text) override
    {
        // The third argument is AddImLine's own-line flag. It is always false here, so transcript
        // lines are not marked as the user's own, while ShowChatLine works the flag out from the
        // speaker. Without a tab host the line is dropped.
        if (CChatTabHost* host = m_window.GetTabHost())
            host->AddImLine(targetId, speaker, false, stage, text);
    }

private:
    // A plain reference is enough because ShowPlaceText makes the sink on its stack and the window
    // outlives that call.
    CChatWnd& m_window;
};

constexpr int kDisconnectedPicture = 3;
// CPplManager::Rebuild takes an int and turns any nonzero value into true for the page's Reset, so
// 1 asks for a refill.
constexpr int kRebuildFromPlace = 1;

} // namespace

const win::MessageMap* CChatWnd::GetMessageMap() const
{
    // Built on the first call and kept, since callers receive its address. The frame's own map is
    // chained in as the base, so a message without an entry here still finds the framework's
    // handler.
    static const win::MessageMap map(
        win::CFrameWnd::GetMessageMap(),
        {
            win::MapMessage(win::WM_COPYDATA, &CChatWnd::OnCopyData),
            win::MapMessage(IdleCount::kWmIdleStep, &CChatWnd::OnIdleStep),
            win::MapMessage(DirectoryChannel::kWmDirectoryRecord, &CChatWnd::OnDirectoryRecord),
            win::MapCommandRange(kCmdFlipHorizontally, kCmdFlipVertically, &CChatWnd::OnAvatarCommand),
            win::MapCommandRange(kCmdFaceNormal, kCmdFaceHappy, &CChatWnd::OnAvatarCommand),
            // This menu numbers Sad below Angry.
            win::MapCommandRange(kCmdAvatarsMenuSad, kCmdAvatarsMenuAngry, &CChatWnd::OnAvatarCommand),
        });
    return &map;
}

win::BOOL CChatWnd::OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult)
{
    // The site is asked before the message map. When it returns false, the message goes on as if
    // it had not been tested, so a core message the site declines can still reach the frame.
    if (IsCoreMessage(message) && m_site.OnCoreMessage(message, wParam, lParam)) {
        // Senders get 1 for kWmDrainAutomationQueue and 0 for the other core messages. The caller
        // may pass no result pointer.
        if (pResult)
            *pResult = message == kWmDrainAutomationQueue ? 1 : 0;
        return TRUE;
    }
    // Owner-drawn items that OnFavouriteItem does not recognise fall through to the frame, so
    // other menus keep their drawing.
    if ((message == win::WM_MEASUREITEM || message == win::WM_DRAWITEM) && OnFavouriteItem(message, lParam)) {
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    return win::CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// ---- Chat lines and pages ----

void CChatWnd::ShowChatLine(uint32_t targetId, ZxMember& speaker, const std::string& text)
{
    if (!m_tabHost)
        return;
    // The speaker's type word decides both flags; no member ids are compared. Stage needs an
    // auditorium place as well as a staff type, so a staff member speaking in an ordinary room
    // gets stage false.
    const bool own = isMarkedMemberType(speaker.type());
    const bool stage = m_site.IsAuditoriumPlace() && IsAuditoriumStaff(speaker.type());
    m_tabHost->AddImLine(targetId, m_site.GetMemberName(speaker), own, stage, text);
}

void CChatWnd::AddImLine(const ImSenderRecord& sender, const std::string& text, const CMsgBlock* block,
                         const std::string& ownText, int ignored, const std::string& displayName)
{
    if (m_tabHost)
        m_tabHost->OpenImPage(sender, text, block, ownText, ignored, displayName);
}

void CChatWnd::AddRoomSeparator(int flag, const std::string& title)
{
    // A nonzero flag suppresses the separator altogether. An empty title does not: OnDisconnecting
    // passes one and a separator is still written to the room page.
    if (flag != 0 || !m_tabHost)
        return;
    if (CChatTabPage* room = m_tabHost->GetRoomPage())
        m_site.PageMaker().WriteSeparator(*room, title);
}

void CChatWnd::ShowPlaceText(uint32_t targetId, const std::string& text)
{
    // The sink lives for this one call, so the transcript writer must finish with it before
    // returning. The text comes back through AddRoomSeparator and the tab host's AddImLine.
    WindowTranscriptSink sink(*this);
    EventTranscript::Write(targetId, text, sink);
}

void CChatWnd::SetSidePane(win::CWnd* rowWnd)
{
    if (m_tabHost)
        m_tabHost->SetSidePane(rowWnd);
}

void CChatWnd::RemoveSidePane(win::CWnd* rowWnd)
{
    if (m_tabHost)
        m_tabHost->RemoveSidePane(rowWnd);
}

void CChatWnd::CloseMemberPage(const ZxElement& element)
{
    if (m_tabHost)
        m_tabHost->CloseMemberPage(element);
}

// This and the four page openers below return null when there is no tab host, so callers must test
// the page before using it.
CChatTabPage* CChatWnd::OpenTourPage(uint32_t tourId)
{
    return m_tabHost ? m_tabHost->OpenTourPage(tourId) : nullptr;
}

CChatTabPage* CChatWnd::OpenGamePage(uint32_t gameId)
{
    return m_tabHost ? m_tabHost->OpenGamePage(gameId) : nullptr;
}

CChatTabPage* CChatWnd::OpenRowPage(uint32_t rowId, const std::string& rowName)
{
    return m_tabHost ? m_tabHost->OpenRowPage(rowId, rowName) : nullptr;
}

CChatTabPage* CChatWnd::OpenStagePage(uint32_t stageId)
{
    return m_tabHost ? m_tabHost->OpenStagePage(stageId) : nullptr;
}

CChatTabPage* CChatWnd::OpenPairPage(uint32_t pairId, const std::string& partnerName)
{
    return m_tabHost ? m_tabHost->OpenPairPage(pairId, partnerName) : nullptr;
}

bool CChatWnd::ShowBroadcast(const std::string& graphicUrl, std::span<const win::BYTE> pictureBytes,
                             const std::string& linkUrl, const std::string& text, uint32_t identifier,
                             uint16_t displaySeconds, bool withStamp)
{
    // False means either that there is no tab host or that the host did not show the broadcast.
    // The overload taking a CDib drops that answer.
    return m_tabHost && m_tabHost->ShowBroadcast(graphicUrl, pictureBytes, linkUrl, text, identifier,
                                                 displaySeconds, withStamp);
}

void CChatWnd::ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                             const std::string& text, uint32_t identifier, uint16_t displaySeconds,
                             bool withStamp)
{
    if (m_tabHost)
        m_tabHost->ShowBroadcast(graphicUrl, picture, linkUrl, text, identifier, displaySeconds, withStamp);
}

void CChatWnd::HideBroadcast()
{
    if (m_tabHost)
        m_tabHost->HideBroadcast();
}

int CChatWnd::GetBroadcastLinkMode()
{
    // The && binds before the conditional, so a missing tab host gives 0, the same answer as a
    // mode that is off.
    return m_tabHost && m_tabHost->GetBroadcastLinkMode() ? 1 : 0;
}

void CChatWnd::SetBroadcastLinkMode(int mode)
{
    if (m_tabHost)
        m_tabHost->SetBroadcastLinkMode(mode != 0);
}

// ---- Status bar ----

void CChatWnd::SetStatusText(const std::string& text, win::BOOL sticky)
{
    // The bar object and its window are tested separately, because the object can exist while it
    // has no window to draw in. Text that arrives then is dropped, not kept for later.
    if (m_statusBar && m_statusBar->m_hWnd)
        m_statusBar->SetText(text, sticky, std::string());
}

void CChatWnd::SetStatusTextById(win::UINT stringId, win::BOOL sticky)
{
    if (m_statusBar && m_statusBar->m_hWnd)
        m_statusBar->SetTextById(stringId, sticky);
}

// ---- Idle count, timers and the directory program ----

void CChatWnd::StartIdleTimer()
{
    // The count needs a window to send its messages to. They come back through OnTimer and
    // OnIdleStep, which both hand them to m_idle.OnMessage. A call before the window exists does
    // nothing and must be repeated later.
    if (m_hWnd)
        m_idle.Start(m_hWnd);
}

void CChatWnd::StopIdleTimer()
{
    m_idle.Stop();
}

void CChatWnd::ResetIdleCount()
{
    m_idle.Reset();
}

void CChatWnd::OnTimer(win::UINT_PTR nIDEvent)
{
    // The idle count sees the timer first and a true answer ends the handling. Any other timer
    // goes to both the balloons and the frame, since the balloons give no answer that would stop
    // it.
    if (m_idle.OnMessage(win::WM_TIMER, nIDEvent, 0))
        return;
    if (m_balloons)
        m_balloons->OnTimer(nIDEvent);
    win::CFrameWnd::OnTimer(nIDEvent);
}

win::LRESULT CChatWnd::OnIdleStep(win::WPARAM wParam, win::LPARAM lParam)
{
    m_idle.OnMessage(IdleCount::kWmIdleStep, wParam, lParam);
    return 0;
}

win::LRESULT CChatWnd::OnCopyData(win::WPARAM wParam, win::LPARAM lParam)
{
    // Windows keeps the COPYDATASTRUCT valid only while this message is handled, so anything the
    // directory channel needs afterwards must be copied before the return.
    return m_directory.OnCopyData(m_hWnd, wParam, reinterpret_cast<const win::COPYDATASTRUCT*>(lParam));
}

win::LRESULT CChatWnd::OnDirectoryRecord(win::WPARAM wParam, win::LPARAM lParam)
{
    return m_directory.OnRecordMessage(wParam, lParam);
}

bool CChatWnd::CompletePending(uint32_t requestNumber, const TmblList& members)
{
    return m_directory.CompletePending(requestNumber, members);
}

void CChatWnd::OnAvatarCommand(win::UINT commandId)
{
    m_site.OnAvatarCommand(commandId);
}

// ---- Palette ----

win::BOOL CChatWnd::OnQueryNewPalette()
{
    return win::BOOL(RealizePalette(false, win::WM_QUERYNEWPALETTE, 0));
}

void CChatWnd::OnPaletteChanged(win::CWnd* pFocusWnd)
{
    // Without a window that caused the change there is no handle to relay, so nothing is realised.
    // Background is true here and false in OnQueryNewPalette, where this window is about to take
    // the focus.
    if (pFocusWnd)
        RealizePalette(true, win::WM_PALETTECHANGED, reinterpret_cast<win::WPARAM>(pFocusWnd->m_hWnd));
}

win::UINT CChatWnd::RealizePalette(bool background, win::UINT message, win::WPARAM wParam)
{
    // The return value reports this window's own change alone; what the page frame does with the
    // relayed message does not alter it. A zero result skips the redraw, but the message still
    // goes to the page frame while the application is running.
    const win::UINT changed = RealizeAppPalette(*this, background);
    if (changed)
        m_site.RedrawAllWindows();
    // The page's frame realises its own pictures' colours.
    if (m_services.state.IsRunning())
        if (CSpyWnd* spy = GetSpyWnd(); spy && spy->m_hWnd)
            spy->SendMessage(message, wParam);
    return changed;
}

// ---- Closing ----

void CChatWnd::EndWithDirectory()
{
    // The window disappears first, so the user does not watch it wait while the directory program
    // is told to hide and then to quit. Both commands are sent before the quit is posted.
    ShowWindow(win::SW_HIDE);
    m_site.DirectorySite().SendToDirectory(kDirectoryHide, std::string());
    m_site.DirectorySite().SendToDirectory(kDirectoryQuit, std::string());
    m_site.PostQuit();
}

void CChatWnd::OnClose()
{
    // None of the three paths calls the frame's OnClose, whose default would destroy the window at
    // once. The embedded browser ends with the directory program; otherwise the browser window is
    // hidden, and the exit setting chooses between quitting now and disconnecting first.
    if (m_site.IsEmbeddedBrowser()) {
        EndWithDirectory();
        return;
    }
    m_site.HideBrowserWindow();
    if (m_site.IsCloseNetscapeOnExit()) {
        m_site.CloseBrowserWindow();
        m_site.PostQuit();
    } else {
        // The window stays until the disconnect completes.
        m_site.Disconnect();
    }
}

win::BOOL CChatWnd::OnQueryEndSession()
{
    // Windows is ending the session, so unlike OnClose this neither consults the exit setting nor
    // waits for a disconnect: a quit is posted on both paths before the frame gives its answer.
    if (m_site.IsEmbeddedBrowser()) {
        EndWithDirectory();
    } else {
        m_site.CloseBrowserWindow();
        m_site.PostQuit();
    }
    return win::CFrameWnd::OnQueryEndSession();
}

// ---- The end of a session ----

void CChatWnd::OnDisconnecting()
{
    // The work below touches pages, member windows and captions, and is skipped entirely when the
    // application is not running.
    if (!m_services.state.IsRunning())
        return;
    // The manager is looked up once and used again for its caption further down. It is null when
    // the outer splitter has no window or its right pane is of another type.
    CPplManager* people = GetPeopleManager();
    if (people)
        people->Rebuild(kRebuildFromPlace);
    // The separator must be written before ResetPages below, while the room page still stands as
    // the conversation left it.
    AddRoomSeparator(0, std::string());
    HideBroadcast();
    m_site.DestroyPlacesWindow();
    m_site.RemoveAllMemberWindows();
    m_site.HideOwnAvatar();
    if (m_tabHost)
        m_tabHost->ResetPages();
    // One load serves both windows: the chat window and the people manager's frame go back to the
    // same caption.
    const std::string caption = win::AfxLoadString(kCaptionString);
    if (m_hWnd)
        SetWindowText(caption.c_str());
    if (people && people->m_hWnd)
        people->SetWindowText(caption.c_str());
    m_site.CloseTransferSession();
    m_site.SetStatusPictureState(kDisconnectedPicture);
}

// ---- Parts and the end ----

win::CWnd* CChatWnd::GetOuterPane() const
{
    // Pane 0, 1 is the right-hand column. The splitter finds its panes among its child windows, so
    // it is not asked until its own window exists.
    return m_outer.m_hWnd ? m_outer.GetPane(0, 1) : nullptr;
}

win::CWnd* CChatWnd::GetInnerPane() const
{
    return m_inner.m_hWnd ? m_inner.GetPane(0, 0) : nullptr;
}

CSpyWnd* CChatWnd::GetSpyWnd() const
{
    // A dynamic_cast of a null pointer gives null, so one test by the caller covers both a missing
    // splitter and a pane of another type.
    return dynamic_cast<CSpyWnd*>(GetInnerPane());
}

CPplManager* CChatWnd::GetPeopleManager() const
{
    return dynamic_cast<CPplManager*>(GetOuterPane());
}

std::unique_ptr<IPeoplePane> CChatWnd::MakePeoplePane()
{
    return m_site.MakePeoplePane();
}

bool CChatWnd::GetToolBarItem(int bar, int index, ToolBarItem& item)
{
    return m_site.GetToolBarItem(bar, index, item);
}

void CChatWnd::OnDestroyWindow()
{
    if (!m_hWnd)
        return;
    // The window is hidden first so that the page view's removal is not seen. DestroyWindow comes
    // last because a frame window deletes itself along with its window; no member may be touched
    // after it.
    ShowWindow(win::SW_HIDE);
    if (CSpyWnd* spy = GetSpyWnd())
        spy->CloseView();
    DestroyWindow();
}

// The commands' calls that the program's objects carry out: the chat window's pages, layout and
// buttons, the avatar windows, the own avatar's zoom, the external browser and the edition's values.

#include "client/app/commands/ProgramCommandUiSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/rows/CRowWnd.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBase.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CRect.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

namespace {

// The edition's web help page, for a server that gives none.
constexpr unsigned kHelpPageEditionString = 7;

// The Layout pop-up that drops under the layout button.
constexpr win::UINT kLayoutMenu = 434;

// The tab host's page while it is a window.
CChatTabPage* PageIfWindow(CChatTabPage* page)
{
    return page && page->m_hWnd && win::IsWindow(page->m_hWnd) ? page : nullptr;
}

} // namespace

ProgramCommandUiSite::ProgramCommandUiSite(CRarozedApp& app, ProgramChatWindow& chat,
                                           const CommandUiParts& parts)
    : m_app(app), m_chat(chat), m_pageFrame(parts.pageFrame), m_zoomSite(app, chat)
{
}

void ProgramCommandUiSite::MakeZoomAnimator()
{
    m_zoom = std::make_unique<CRectAnimator>(m_zoomSite);
}

CChatInputPage* ProgramCommandUiSite::ActiveInputPage() const
{
    // The application's current chat page: the tab host's active page, none while that is the
    // broadcast page.
    return dynamic_cast<CChatInputPage*>(m_chat.CurrentChatPage());
}

// ---- The chat window and its tab pages ----------------------------------------------------------

bool ProgramCommandUiSite::HasActiveChatPage()
{
    // The broadcast page, active at start-up, has no transcript to take a line.
    return ActiveInputPage() != nullptr;
}

void ProgramCommandUiSite::AddTranscriptLine(const std::string& speaker, const std::string& text,
                                             uint32_t colour)
{
    if (CChatInputPage* page = ActiveInputPage())
        page->AddLine(speaker, text, colour);
}

void ProgramCommandUiSite::EnableChatInput(bool enable)
{
    if (CChatInputPage* page = ActiveInputPage())
        page->EnableInput(enable);
}

void ProgramCommandUiSite::SetEnterTabState(bool inRoom)
{
    CChatWnd* window = m_chat.Window();
    CDragTabRow* row = window ? window->GetToolButtonRow() : nullptr;
    if (!row || !row->m_hWnd)
        return;
    int32_t hot = 0, normal = 0, disabled = 0, pressed = 0;
    if (inRoom)
        window->GetEnterButtonPictures(hot, normal, disabled, pressed);
    else
        window->GetLeaveButtonPictures(hot, normal, disabled, pressed);
    row->SetTabState(2, int(kCmdEnterChatRoom), win::UINT(hot), win::UINT(normal), win::UINT(disabled));
}

bool ProgramCommandUiSite::SelectedPageHasTranscript()
{
    CChatTabHost* host = m_chat.TabHost();
    CChatTabPage* page = PageIfWindow(host ? host->GetSelectedTabPage() : nullptr);
    return page && page->HasTranscriptLines();
}

void ProgramCommandUiSite::CloseImPage()
{
    CChatTabHost* host = m_chat.TabHost();
    // The page closes itself only when it is an instant-message page.
    if (auto* page = dynamic_cast<CChatInputPage*>(PageIfWindow(host ? host->GetSelectedTabPage() : nullptr)))
        page->OnCloseIm();
}

void ProgramCommandUiSite::SaveTranscriptAs()
{
    // A command posted past its rule finds nothing to save rather than an empty file.
    if (!SelectedPageHasTranscript())
        return;
    m_chat.TabHost()->GetSelectedTabPage()->SaveTranscript();
}

bool ProgramCommandUiSite::CanEditCommand(unsigned id)
{
    CChatInputPage* page = ActiveInputPage();
    return page && page->CanEditCommand(id) != 0;
}

void ProgramCommandUiSite::OnEditCommand(unsigned id)
{
    if (CChatInputPage* page = ActiveInputPage())
        page->OnEditCommand(id);
}

void ProgramCommandUiSite::RecalcLayout()
{
    if (CChatWnd* window = m_chat.Window())
        window->RecalcLayout();
}

bool ProgramCommandUiSite::GetLayoutMenuFlag()
{
    CChatWnd* window = m_chat.Window();
    return window && window->GetLayoutMenuFlag();
}

void ProgramCommandUiSite::SetLayoutMenuFlag(bool on)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetLayoutMenuFlag(on);
}

void ProgramCommandUiSite::ShowLayoutMenu()
{
    // The chosen layout comes back to the chat window as its command.
    m_chat.TrackToolButtonMenu(kLayoutMenu, kCmdLayoutMenu);
}

void ProgramCommandUiSite::ResetLayout()
{
    if (m_chat.Window() && m_chat.Site())
        m_chat.Site()->WindowLayout().ApplyToChatWnd(0);
}

void ProgramCommandUiSite::SaveLayout()
{
    if (m_chat.Window() && m_chat.Site())
        m_chat.Site()->WindowLayout().SaveChatWnd();
}

void ProgramCommandUiSite::ShowRowInSidePane(bool show)
{
    const ZxMember* myself = m_app.GetMyself();
    CRowWnd* row = myself && myself->parent() ? CRowWnd::WindowOf(*myself->parent()) : nullptr;
    if (!row)
        return;
    if (CChatWnd* chat = m_chat.Window())
        show ? chat->SetSidePane(row) : chat->RemoveSidePane(row);
    row->ShowRow(show);
}

void ProgramCommandUiSite::RecalcAvatarMetrics()
{
    // The avatar windows work their metrics out from the BigFaces setting each time they ask, so
    // the turned setting is in force already; re-placing the windows shows it.
}

void ProgramCommandUiSite::ReplaceMemberWindows()
{
    CPlace* place = m_app.GetPlace();
    ZxGroup* room = place ? place->list0() : nullptr;
    if (!room)
        return;
    // Each window places and sizes itself (and a group's its members) by the current metrics.
    for (TmblListIter it = room->children().first(); !it.atEnd(); it.next())
        if (CMemberWnd* window = CMemberWnd::WindowOf(static_cast<ZxElement*>(it.item())))
            window->MoveToLocator();
}

void ProgramCommandUiSite::FocusChatWindow()
{
    if (CChatWnd* window = m_chat.Window())
        window->SetFocus();
}

void ProgramCommandUiSite::ApplyEmoticonSettings()
{
    if (CChatInputPage* page = ActiveInputPage())
        page->ApplyEmoticonSettings();
}

// ---- The avatar windows and the own avatar's zoom ------------------------------------------------

bool ProgramCommandUiSite::HideWindow(ZxElement* element)
{
    CMemberWnd* wnd = CMemberWnd::WindowOf(element);
    return wnd && wnd->m_hWnd && wnd->ShowWindow(win::SW_HIDE);
}

void ProgramCommandUiSite::ShowWindow(ZxElement* element)
{
    if (CMemberWnd* wnd = CMemberWnd::WindowOf(element); wnd && wnd->m_hWnd)
        wnd->ShowWindow(win::SW_SHOW);
}

int ProgramCommandUiSite::PrepareAnimator(uint32_t wParam)
{
    if (!m_zoom)
        return CRectAnimator::kBusy;
    const int prepared = m_zoom->Prepare(int(wParam));
    // With no window to fly from or to there is nothing to animate: the zoom then shows the own
    // window at once, as it does while a promotion holds the screen. Answered as "not prepared"
    // the zoom would wait for a flight that never starts, and the own avatar would stay hidden.
    return prepared == CRectAnimator::kNoWindows ? CRectAnimator::kBusy : prepared;
}

int ProgramCommandUiSite::StartAnimator(int flag)
{
    return m_zoom ? m_zoom->Start(flag) : 0;
}

void ProgramCommandUiSite::ShowHelpContents()
{
    // There is no help viewer here, so Help Contents opens the community's web help page (the
    // one How to Use shows in the place's view, else the edition's) in the web browser, through
    // the application's address rule.
    std::string page = m_app.m_signOn.webHelpUrl;
    if (page.empty())
        if (IEditionSource* edition = m_app.GetSettings().GetEditionSource())
            page = edition->GetEditionString(kHelpPageEditionString);
    if (!page.empty())
        m_app.OpenUrlExternal(page);
}

bool ProgramCommandUiSite::ExternalBrowserInstalled()
{
    return m_externalBrowser.Installed(m_app.GetSettings().Netscape_MAJOR_MIN);
}

void ProgramCommandUiSite::SetExternalBrowserFlag()
{
    m_externalBrowser.SetFlag();
}

bool ProgramCommandUiSite::EndExternalBrowserProcess()
{
    return m_externalBrowser.EndProcess();
}

// ---- edition values: the resource library's ----

uint32_t ProgramCommandUiSite::GetColor(unsigned index)
{
    return ::GetColor(index);
}

bool ProgramCommandUiSite::UsesOldPlacesManager()
{
    int32_t flag = 0;
    return ::GetUseOldPTG(&flag) != 0;
}

bool ProgramCommandUiSite::NetscapeDefault()
{
    return ::GetNetscapeDefault() != 0;
}

/*
 * Makes the program's chat window, publishes it for a second start, and gives others access to its
 * parts while it lives. UseSite must come before Make, which refuses to work without a site. The
 * window can delete itself, so later access goes through Window(), which returns the stored
 * pointer only after checking it against the live handle; the current page is guarded the same way
 * with a handle of its own. Destroy withdraws the publication before it tears the window down.
 */
#include "client/app/chatwindow/ProgramChatWindow.h"

#include "client/core/app/CRarozedApp.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabrows/CTabRowBase.h"
#include "client/room/tabs/CChatTabPage.h"
#include "platform/base/Trace.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

#include <cstring>
#include <string>

namespace {

// The chat window as the program makes it: a second start's command line, which the window's
// directory channel carries out, is also noted in the trace.
class ProgramChatWnd : public CChatWnd
{
public:
    using CChatWnd::CChatWnd;

    win::BOOL OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult) override
    {
        if (message == win::WM_COPYDATA) {
            const auto* block = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
            if (block && block->dwData == DirectoryChannel::kCommandLine && block->lpData) {
                // The text ends at its first NUL within the block.
                const auto* text = static_cast<const char*>(block->lpData);
                // The length is bounded by cbData because the text need not end with a NUL: a
                // 12-byte block holding "-room" and a NUL gives 5 characters, one without a NUL
                // gives all 12.
                win::trace::Write("kivrooms: a second start handed over: " +
                                  std::string(text, strnlen(text, block->cbData)));
            }
        }
        // Noting the message must not swallow it: the base class still has to see it for the
        // command line to be carried out.
        return CChatWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

} // namespace

CChatWnd* ProgramChatWindow::Make(IRoomApp& roomApp, CRarozedApp& app, IOccupantSite* occupants,
                                  IAvatarSite* avatars)
{
    if (!m_site) {
        win::trace::Write("kivrooms: the chat window has no site to be made with");
        return nullptr;
    }
    CChatWnd* window =
        new ProgramChatWnd(*m_site, roomApp, ChatWndServices{app, app},
                           ChatWndParts{occupants, avatars, &m_promoCompanions, m_gestureSound});
    // A frame that fails to be made has deleted itself.
    if (!window->FinishCreate())
        return nullptr;
    // Stored only once creation has succeeded, and before publishing, because Destroy below finds
    // the window through these two members.
    m_window = window;
    m_hWnd = window->m_hWnd;
    if (CBalloonManager* balloons = window->GetBalloonManager())
        balloons->SetWordFilter(m_wordFilter);
    if (!win::PublishProgramWindow(m_hWnd)) {
        win::trace::Write("kivrooms: the chat window could not be published; a second start will not find it");
        Destroy();
        return nullptr;
    }
    win::trace::Write("kivrooms: chat window published");
    return window;
}

void ProgramChatWindow::Place()
{
    CChatWnd* window = Window();
    if (!window)
        return;
    window->RestorePosition();
    // A saved place moves the window without showing it.
    if (!window->IsWindowVisible())
        window->ShowWindow(win::SW_SHOW);
}

void ProgramChatWindow::Destroy()
{
    CChatWnd* window = Window();
    if (!window)
        return;
    // Unpublishing needs the handle, so the members are cleared last; after that a second call
    // finds no window and returns.
    win::UnpublishProgramWindow(m_hWnd);
    window->OnDestroyWindow();
    m_window = nullptr;
    m_hWnd = nullptr;
}

// The stored pointer may belong to a deleted object, so it is compared here and not followed.
// IsWindow alone would not do, since the system can give a destroyed window's handle to a new
// window.
CChatWnd* ProgramChatWindow::Window() const
{
    // The frame deletes itself with its window: only a window that still maps to it is it.
    if (!m_window || !m_hWnd || !win::IsWindow(m_hWnd) || win::CWnd::FromHandlePermanent(m_hWnd) != m_window)
        return nullptr;
    return m_window;
}

CChatTabHost* ProgramChatWindow::TabHost() const
{
    CChatWnd* window = Window();
    return window ? window->GetTabHost() : nullptr;
}

CPplManager* ProgramChatWindow::PeopleManager() const
{
    CChatWnd* window = Window();
    return window ? window->GetPeopleManager() : nullptr;
}

void ProgramChatWindow::SetCurrentChatPage(CChatTabPage* page)
{
    m_currentPage = page;
    // The handle is taken now, while the page is alive, because CurrentChatPage must later test it
    // without touching a page that may be gone.
    m_currentPageWindow = page ? page->GetSafeHwnd() : nullptr;
}

CChatTabPage* ProgramChatWindow::CurrentChatPage() const
{
    // A page deletes itself with its window; a handle of a destroyed window never matches again.
    if (!m_currentPage || !win::IsWindow(m_currentPageWindow))
        return nullptr;
    return win::CWnd::FromHandlePermanent(m_currentPageWindow) == m_currentPage ? m_currentPage : nullptr;
}

CGesturePalette* ProgramChatWindow::GesturePalette() const
{
    CPplManager* people = PeopleManager();
    return people ? people->GetGesturePalette() : nullptr;
}

CEmoticonPalette* ProgramChatWindow::EmoticonPalette() const
{
    CPplManager* people = PeopleManager();
    return people ? people->GetEmoticonPalette() : nullptr;
}

CSpyWnd* ProgramChatWindow::Spy() const
{
    CChatWnd* window = Window();
    return window ? window->GetSpyWnd() : nullptr;
}

int ProgramChatWindow::SelectedPageType() const
{
    CChatTabHost* host = TabHost();
    const CChatTabPage* page = host ? host->GetSelectedTabPage() : nullptr;
    return page ? page->pageType : 0;
}

void ProgramChatWindow::SetWordFilter(const IChatWordFilter* filter)
{
    m_wordFilter = filter;
    // A window that is already there gets the filter at once; one made later gets the remembered
    // filter from Make.
    if (CBalloonManager* balloons = Balloons())
        balloons->SetWordFilter(filter);
}

win::CWnd* ProgramChatWindow::ChatWindow()
{
    return Window();
}

win::CWnd* ProgramChatWindow::PlaceView()
{
    // The room's windows stand on the page frame itself, over its child browser frame.
    return Spy();
}

CBalloonManager* ProgramChatWindow::Balloons()
{
    CChatWnd* window = Window();
    return window ? window->GetBalloonManager() : nullptr;
}

void ProgramChatWindow::TrackToolButtonMenu(win::UINT menuId, win::UINT command,
                                            const std::function<void(win::HMENU)>& fill)
{
    CChatWnd* window = Window();
    CTabRowBase* row = window ? window->GetToolBarRow() : nullptr;
    if (!row || !row->m_hWnd)
        return;
    win::CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    if (win::CMenu* popup = menu.GetSubMenu(0)) {
        if (fill)
            fill(popup->m_hMenu);
        win::RECT button{};
        row->GetTabRect(button, 2, int(command));
        win::CRect under(button);
        // The rectangle is in the row's client coordinates, but the menu needs screen ones: a
        // button with left 40 and bottom 24, in a row whose client area starts at 300,100, opens
        // the menu at 340,124.
        row->ClientToScreen(&under);
        popup->TrackPopupMenu(win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, under.left, under.bottom, window);
    }
    // Destroying the loaded menu destroys its popup too, so fill must not keep the handle it was
    // given.
    menu.DestroyMenu();
}

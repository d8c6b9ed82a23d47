/*
 * Runs the people frame inside the chat window: it asks that window for a people page on creation,
 * keeps the page laid out under an optional tool bar, and passes member events on to it. The chat
 * window is found by walking up the parents whenever it is needed, so no pointer to it is stored.
 * Creation, resizing and showing or hiding the bar all lead to the sizing code, which allows for a
 * missing page or bar. The two palettes are made together on request and do not depend on the
 * page.
 */
#include "client/room/chatwnd/CPplManager.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CPeopleToolBar.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesturePalette.h"
#include "platform/framework/FrameworkMessages.h"

#include <algorithm>
#include <string>

using win::CFrameWnd;

// The constructor needs the application, so the class has run-time type information but cannot be
// created by the framework from its class alone, as CSpyWnd can.
IMPLEMENT_DYNAMIC(CPplManager, CFrameWnd)

namespace {

// The chat window the frame stands in: the owner of the bar's commands and of the caption.
CChatWnd* ChatWindowOf(const win::CWnd& frame)
{
    // The frame may stand several windows deep, inside splitters, so each ancestor is tried in
    // turn. Null means it is not inside a chat window, and callers must allow for that.
    for (win::CWnd* parent = frame.GetParent(); parent; parent = parent->GetParent())
        if (auto* chat = dynamic_cast<CChatWnd*>(parent))
            return chat;
    return nullptr;
}

} // namespace

CPplManager::CPplManager(IRoomApp& app) : m_app(app) {}

CPplManager::~CPplManager()
{
    // Left to the declaration order, the page would be destroyed last; these resets make it go
    // first. The gesture palette still goes before the emoticon palette it points to.
    m_page.reset();
    m_toolBar.reset();
    m_gestures.reset();
    m_emoticons.reset();
}

int CPplManager::OnCreate(win::LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // A child that paints at once (the people list does) must not be erased by a later paint of
    // the frame or the page.
    ModifyStyle(0, win::WS_CLIPCHILDREN);
    if (CChatWnd* chat = ChatWindowOf(*this)) {
        // A page whose window cannot be made is dropped, but the frame's creation still succeeds.
        // The forwarders below then do nothing.
        m_page = chat->MakePeoplePane();
        if (m_page && !m_page->CreateUnder(*this))
            m_page.reset();
    }
    SizeToContents();
    return 0;
}

void CPplManager::SizeToContents()
{
    win::CRect rect(0, 0, kDefaultWidth, kDefaultHeight);
    if (win::CWnd* page = m_page ? m_page->PaneWindow() : nullptr)
        page->GetWindowRect(&rect);
    int width = rect.Width();
    int height = rect.Height();
    if (m_toolBar) {
        // A bar with a width replaces the page's width, even when it is narrower. A 200 by 500
        // page with a bar 240 wide and 30 high gives a 240 by 530 client area, which
        // CalcWindowRect then enlarges by the frame's borders.
        if (const int barWidth = m_toolBar->GetRowWidth(); barWidth != 0)
            width = barWidth;
        height += m_toolBar->GetRowHeight();
    }
    win::CRect size(0, 0, width, height);
    CalcWindowRect(&size);
    SetWindowPos(nullptr, 0, 0, size.Width(), size.Height(),
                 win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CPplManager::CreatePalettes(const std::string& emoticonPath, const std::string& gestureFolder)
{
    // Both palettes are made together, so testing one is enough. A second call changes nothing,
    // even with other paths.
    if (m_gestures)
        return;
    m_emoticons = std::make_unique<CEmoticonPalette>();
    m_gestures = std::make_unique<CGesturePalette>();
    m_emoticons->Create();
    m_emoticons->LoadSettings(emoticonPath);
    m_gestures->Create();
    m_gestures->SetFolder(gestureFolder, 0);
    m_gestures->companion = m_emoticons.get();
}

void CPplManager::ShowToolBar(bool show)
{
    if (!show) {
        // The bar's window may already be gone, so it is tested before being destroyed. The object
        // goes in either case, and the page moves up into the freed space.
        if (m_toolBar && m_toolBar->m_hWnd)
            m_toolBar->DestroyWindow();
        m_toolBar.reset();
        LayOutNow();
        return;
    }
    if (m_toolBar || !m_hWnd)
        return;
    CChatWnd* chat = ChatWindowOf(*this);
    if (!chat)
        return;
    // The bar stays in a local pointer until its window and buttons exist, so a failed Create
    // leaves m_toolBar null and a later call can try again.
    auto bar = std::make_unique<CPeopleToolBar>(*chat, m_app);
    if (!bar->Create(this))
        return;
    ToolBarItem item;
    // The list ends when the site has no more items or gives command 0. The item is emptied after
    // each round so that no value from the last button carries over.
    for (int index = 0; chat->GetToolBarItem(1, index, item) && item.command != 0; ++index, item = {}) {
        // The edition lists this bar's pictures as normal, pressed and highlighted.
        const auto& p = item.pictures;
        // InsertTab takes the pictures in another order: for the list 10, 11, 12 it receives 12,
        // 10, 0, 11.
        bar->InsertTab(item.command, win::UINT(p[2]), win::UINT(p[0]), 0, win::UINT(p[1]));
    }
    m_toolBar = std::move(bar);
    LayOutNow();
}

void CPplManager::LayOutNow()
{
    // The bar takes its place at once rather than at the next resize, so it never covers the page.
    if (!m_hWnd || m_minimized)
        return;
    // Adding or removing the bar sends no size message to this frame, so the page is laid out by
    // hand from the current client size.
    RecalcLayout();
    win::CRect client;
    GetClientRect(&client);
    LayOut(client.Width(), client.Height());
}

void CPplManager::OnSize(win::UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    // The flag still describes the previous size, so the first resize after minimising restores
    // the caption. In the other case the caption is saved before it may be blanked below. With
    // "Room", minimising saves it and shows nothing, and the next resize brings "Room" back; a
    // blank never overwrites the saved text.
    if (m_minimized) {
        SetWindowText(m_savedCaption.c_str());
        m_minimized = false;
    } else {
        m_savedCaption = GetWindowText();
    }
    if (type != win::SIZE_MINIMIZED) {
        LayOut(cx, cy);
        return;
    }
    m_minimized = true;
    SetWindowText("");
    // Minimising this frame minimises the application's main window too, or the chat window when
    // the framework knows no main window.
    win::CWnd* main = win::AfxGetMainWnd();
    if (!main)
        main = ChatWindowOf(*this);
    if (main && main->m_hWnd)
        main->ShowWindow(win::SW_MINIMIZE);
}

void CPplManager::LayOut(int cx, int cy)
{
    if (!m_page)
        return;
    const int barHeight = m_toolBar ? m_toolBar->GetRowHeight() : 0;
    const int width = std::max(cx, m_toolBar ? m_toolBar->GetRowWidth() : 0);
    // The page gets at least the bar's height: with a bar of 30 and a client height of 40, the
    // height becomes 60 and the page gets 30. It may then reach past the frame's client area,
    // which clips it.
    const int height = std::max(cy, 2 * barHeight);
    m_page->MoveTo(0, barHeight, width, height - barHeight);
}

void CPplManager::OnDestroy()
{
    // The page's window is destroyed before the object behind it. With m_page null, events that
    // arrive during the rest of the teardown are dropped.
    if (m_page) {
        if (win::CWnd* page = m_page->PaneWindow(); page && page->m_hWnd)
            page->DestroyWindow();
        m_page.reset();
    }
    CFrameWnd::OnDestroy();
}

win::BOOL CPplManager::OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* handlerInfo)
{
    // These commands' states are the application's, whichever window asks.
    if (code == win::CN_UPDATE_COMMAND_UI &&
        (id == kCmdEnterChatRoom || id == kCmdDirectory || id == kCmdShowAvatars))
        if (CChatWnd* chat = ChatWindowOf(*this))
            return chat->OnCmdMsg(id, code, extra, handlerInfo);
    // The three commands themselves come this way; only the queries for their state are
    // redirected. Those queries come here too when no chat window is found.
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// ---- Forwarders ----

void CPplManager::UpdateMember(ZxElement& element)
{
    if (m_page)
        m_page->UpdateMember(element);
}

void CPplManager::RefreshMember(ZxElement& element)
{
    if (m_page)
        m_page->OnGroupCreated(element);
}

void CPplManager::RemoveEntry(ZxElement& element)
{
    if (m_page)
        m_page->RemoveMember(element);
}

void CPplManager::Rebuild(int refill)
{
    // Any nonzero value asks for a refill; 0 resets the page without one.
    if (m_page)
        m_page->Reset(refill != 0);
}

bool CPplManager::IsAllowedToChat(uint32_t memberId)
{
    // Without a page the answer is false, so a caller treats the member as not allowed.
    return m_page && m_page->IsAllowedToChat(memberId);
}

void CPplManager::RedrawMyRow()
{
    if (m_page)
        m_page->RedrawMyRow();
}

void CPplManager::ShowMenuFor(const ZxElementData& data, bool described, int x, int y)
{
    if (m_page)
        m_page->ShowMenuFor(data, described, x, y);
}

void CPplManager::OnElementData(uint32_t kind, const ZxElementData& data)
{
    if (m_page)
        m_page->OnElementData(kind, data);
}

void CPplManager::Redraw()
{
    if (m_page)
        m_page->Redraw();
}

void CPplManager::OnMemberEntered(ZxElement& element)
{
    if (m_page)
        m_page->AddMember(element);
}

void CPplManager::OnMemberLeft(ZxElement& element)
{
    if (m_page)
        m_page->RemoveMember(element);
}

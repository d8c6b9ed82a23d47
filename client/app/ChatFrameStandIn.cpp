/*
 * Runs the program's chat window: it creates the frame, view and balloon manager, paints the
 * status line and routes messages. A second start's command line goes to the application first of
 * all; other messages are offered to the application before the framework's handlers see them.
 * Closing goes through the application's Quit, and destruction releases the balloons before the
 * window is unpublished.
 */
#include "client/app/ChatFrameStandIn.h"

#include "client/core/CRarozedApp.h"
#include "client/room/CBalloonManager.h"
#include "platform/base/Trace.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/WinGdi.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>
#include <cstring>

using namespace win;

ChatFrameStandIn::ChatFrameStandIn() = default;

ChatFrameStandIn::~ChatFrameStandIn() = default;

bool ChatFrameStandIn::Make(const std::string& title)
{
    if (!MakeWindow(title))
        return false;
    // Publishing comes last, so a second start can only find a window whose view and balloon
    // manager already exist.
    if (!PublishProgramWindow(m_hWnd)) {
        trace::Write("kivrooms: the chat window could not be published; a second start will not find it");
        DestroyWindow();
        return false;
    }
    trace::Write("kivrooms: chat window published");
    return true;
}

bool ChatFrameStandIn::MakeWindow(const std::string& title)
{
    // The two redraw styles repaint the entire client area on a resize; the status line hangs on
    // the bottom edge and would otherwise leave its old image behind.
    if (!AfxRegisterClassCopy(
            AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, GetSysColorBrush(COLOR_3DFACE)), kClassName,
            nullptr))
        return false;
    if (!CreateEx(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                  CW_USEDEFAULT, 640, 480, nullptr, nullptr))
        return false;
    if (!m_view.Make(*this, ViewRect())) {
        DestroyWindow();
        return false;
    }
    // The manager starts with the filter set so far, as SetWordFilter may have been called before
    // there was a window.
    m_balloons = std::make_unique<CBalloonManager>(this);
    m_balloons->SetWordFilter(m_wordFilter);
    return true;
}

void ChatFrameStandIn::SetTitle(const std::string& title)
{
    if (m_hWnd)
        SetWindowText(title.c_str());
}

void ChatFrameStandIn::SetStatusText(const std::string& text)
{
    // The text is kept even without a window, and the first paint then shows it. With one, only
    // the bottom 20 pixels are invalidated.
    m_statusText = text;
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        client.top = client.bottom - kStatusHeight;
        InvalidateRect(&client);
    }
}

void ChatFrameStandIn::SetWordFilter(const IChatWordFilter* filter)
{
    // The pointer is borrowed, never deleted here, and null is stored and passed on like any other
    // value.
    m_wordFilter = filter;
    if (m_balloons)
        m_balloons->SetWordFilter(filter);
}

CWnd* ChatFrameStandIn::ChatWindow()
{
    return m_hWnd ? this : nullptr;
}

CWnd* ChatFrameStandIn::PlaceView()
{
    return m_view.m_hWnd ? &m_view : nullptr;
}

RECT ChatFrameStandIn::ViewRect() const
{
    CRect client;
    GetClientRect(&client);
    // The bottom never rises above the top: a client area 10 pixels high gives a view of height 0,
    // not -10.
    client.bottom = std::max(client.top, client.bottom - kStatusHeight);
    return client;
}

BOOL ChatFrameStandIn::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CRarozedApp* app = CRarozedApp::Current();
    if (message == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // WM_COPYDATA with another code, or without a block, goes to the framework and skips the
        // application's message hook below.
        if (!cds || cds->dwData != kCommandLineCode)
            return CWnd::OnWndMsg(message, wParam, lParam, pResult);
        // The text ends at its first NUL; the block always has one past cbData.
        const std::string commandLine(static_cast<const char*>(cds->lpData),
                                      strnlen(static_cast<const char*>(cds->lpData), cds->cbData));
        trace::Write("kivrooms: a second start handed over: " + commandLine);
        if (app)
            app->OnHandedOverCommandLine(commandLine);
        *pResult = 1;
        // The result 1 tells the sender that the hand-over was taken; it is set even when no
        // application object exists to receive the text.
        return TRUE;
    }
    if (app && app->OnChatWindowMessage(message, wParam, lParam)) {
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void ChatFrameStandIn::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    CRect status = client;
    status.top = status.bottom - kStatusHeight;
    dc.DrawEdge(&status, BDR_SUNKENOUTER, BF_RECT);
    status.DeflateRect(4, 0);
    dc.DrawText(m_statusText.c_str(), -1, &status, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void ChatFrameStandIn::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A size message can arrive while CreateEx is still running, before MakeWindow has made the
    // view.
    if (m_view.m_hWnd) {
        const RECT rect = ViewRect();
        m_view.MoveWindow(&rect);
    }
}

void ChatFrameStandIn::OnTimer(UINT_PTR id)
{
    // The manager's timer id is tested together with its existence, so a tick that arrives after
    // the balloons are gone falls to the framework.
    if (m_balloons && id == CBalloonManager::kTimerId)
        m_balloons->OnTimer(id);
    else
        CWnd::OnTimer(id);
}

void ChatFrameStandIn::OnClose()
{
    // As the chat window's exit: shutdown saves the settings while the window still exists.
    if (CRarozedApp* app = CRarozedApp::Current())
        app->Quit();
    else
        CWnd::OnClose();
}

void ChatFrameStandIn::OnDestroy()
{
    // The balloons go while their anchors and the timer's window still exist.
    m_balloons.reset();
    // Also reached for a window made by MakeWindow alone, which was never published.
    UnpublishProgramWindow(m_hWnd);
    CWnd::OnDestroy();
}

/*
 * Runs framework threads: it makes the system thread, ties a CWinThread object to it through the
 * thread-local t_thread, and pumps messages with idle work between them. A new thread enters at
 * ThreadEntry, which calls the worker function or goes through InitInstance and Run; the main
 * thread binds itself and calls Run without that entry. In the loop, PumpMessage offers messages
 * to PreTranslateMessage before they are dispatched. m_msgCur carries the last message out of the
 * loop, so that ExitInstance can take the exit code from WM_QUIT.
 */
#include "platform/framework/CWinThread.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/HandleMaps.h"

namespace win {

IMPLEMENT_DYNCREATE(CWinThread, CCmdTarget)

namespace {

thread_local CWinThread* t_thread = nullptr;

bool OwnedByCallingThread(HWND hWnd)
{
    return hWnd && ::win::GetWindowThreadProcessId(hWnd, nullptr) == ::win::GetCurrentThreadId();
}

} // namespace

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    // Closing the handle does not end the thread, so a thread may delete its own object while it
    // still runs.
    if (m_hThread)
        ::win::CloseHandle(m_hThread);
    if (t_thread == this)
        t_thread = nullptr;
}

void CWinThread::BindToCurrentThread()
{
    t_thread = this;
    m_nThreadID = ::win::GetCurrentThreadId();
    // The thread's message queue exists from the start, so that messages can be posted to it
    // at once.
    MSG msg;
    ::win::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT)
{
    if (m_hThread)
        return FALSE;
    // Made suspended in any case, so that the handle and id are in place before the thread can
    // run (and perhaps delete this object).
    DWORD id = 0;
    HANDLE h = ::win::CreateThread([this] { return ThreadEntry(this); }, CREATE_SUSPENDED, &id);
    if (!h)
        return FALSE;
    m_hThread = h;
    m_nThreadID = id;
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::win::ResumeThread(h);
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    return ::win::ResumeThread(m_hThread);
}

DWORD CWinThread::ThreadEntry(CWinThread* thread)
{
    thread->BindToCurrentThread();
    int code;
    if (thread->m_pfnThreadProc)
        code = int(thread->m_pfnThreadProc(thread->m_pThreadParams));
    else if (thread->InitInstance())
        code = thread->Run();
    else
        code = thread->ExitInstance();
    detail::DeleteTempMaps();
    // The object may be gone after Delete, so t_thread is cleared before it and the exit code is
    // kept in a local.
    t_thread = nullptr;
    thread->Delete();
    return DWORD(code);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// A derived class must answer TRUE to get a message loop; with the base answer the thread goes
// straight to ExitInstance.
BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    detail::DeleteTempMaps();
    // m_msgCur starts zeroed, so a thread that took no message ends with 0; after
    // PostQuitMessage(3) this gives 3.
    return int(m_msgCur.wParam);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // The caret's blink comes as a system timer.
    if (pMsg->message == WM_PAINT || pMsg->message == detail::WM_SYSTIMER)
        return FALSE;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Of two moves in a row with the same kind and position, say both at (10, 20), the second
        // is no news. Without this test, repeated moves of a resting pointer would keep setting
        // off idle work.
        bool same = pMsg->message == m_lastMouseMessage && pMsg->pt.x == m_lastMousePos.x &&
                    pMsg->pt.y == m_lastMousePos.y;
        m_lastMousePos = pMsg->pt;
        m_lastMouseMessage = pMsg->message;
        return same ? FALSE : TRUE;
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // The main window and its bars (any descendant with an object) bring their command
        // states up to date; a hidden window has nothing to show.
        CWnd* main = GetMainWnd();
        if (main && OwnedByCallingThread(main->m_hWnd) && main->IsWindowVisible()) {
            AfxCallWndProc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // Temporary objects that CWnd::FromHandle gave out are freed in this round, so code must not
    // keep them past it.
    if (lCount == 1)
        detail::DeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    const MessageMapEntry* e = GetMessageMap()->findThreadMessage(pMsg->message);
    if (!e)
        return FALSE;
    e->onMessage(*this, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* main = GetMainWnd();
    // The walk up the parents stops at the main window only when this thread owns it; with a null
    // stop it ends at the first window that is not a child.
    HWND stop = main && OwnedByCallingThread(main->m_hWnd) ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(stop, pMsg))
        return TRUE;
    // A message for another top-level window of the thread (a modeless dialog) still gets the
    // main window's translation (its accelerators).
    if (stop && pMsg->hwnd) {
        CWnd* top = CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent();
        if (top && top->m_hWnd != stop)
            return main->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (::win::GetMessage(&m_msgCur, nullptr, 0, 0) <= 0)
        return m_msgCur.message == WM_QUIT ? FALSE : TRUE;
    // WM_KICKIDLE is taken from the queue but goes to no window; it just lets the loop turn once
    // more.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::win::TranslateMessage(&m_msgCur);
        ::win::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    MSG peek;
    for (;;) {
        // With an empty queue OnIdle(0) answers TRUE and OnIdle(1) FALSE; then idle is false and
        // PumpMessage waits for a message. A message that IsIdleMessage turns down leaves idle
        // false, so the loop waits again without idle work.
        while (idle && !::win::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::win::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

CWinThread* AfxGetThread()
{
    return t_thread;
}

CWnd* AfxGetMainWnd()
{
    if (CWinThread* thread = AfxGetThread(); thread && thread->GetMainWnd())
        return thread->GetMainWnd();
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int, UINT nStackSize, DWORD dwCreateFlags)
{
    // The check makes the static_cast below valid.
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    auto* thread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!thread)
        return nullptr;
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize)) {
        thread->Delete();
        return nullptr;
    }
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int, UINT nStackSize,
                           DWORD dwCreateFlags)
{
    if (!pfnThreadProc)
        return nullptr;
    auto* thread = new CWinThread(pfnThreadProc, pParam);
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize)) {
        thread->Delete();
        return nullptr;
    }
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

// ExitThread does not return to ThreadEntry, so the clean-up at the end of that function is
// repeated here, in the same order.
void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    detail::DeleteTempMaps();
    if (CWinThread* thread = AfxGetThread()) {
        t_thread = nullptr;
        if (bDelete)
            thread->Delete();
    }
    ::win::ExitThread(nExitCode);
}

} // namespace win

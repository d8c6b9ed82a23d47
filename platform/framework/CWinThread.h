#pragma once
// A thread of the framework. A user-interface thread is a class derived from CWinThread: its
// InitInstance runs on the new thread, then Run pumps the thread's messages (with idle
// processing) until WM_QUIT, then ExitInstance gives the exit code. A worker thread runs one
// function. Either is made suspended on request and starts only at ResumeThread; with
// m_bAutoDelete (the default) the object deletes itself when the thread ends, so its creator
// must not touch it after resuming it.
//
// Messages posted to the thread (no window) go to the class's table (MapThreadMessage).

#include "platform/base/Kernel.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/user/core/WinUser.h"

namespace win {

class CWnd;

using AFX_THREADPROC = UINT (*)(LPVOID pParam);

constexpr int THREAD_PRIORITY_NORMAL = 0;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNCREATE(CWinThread)

public:
    CWinThread() = default;
    // A worker thread that runs pfnThreadProc(pParam); its result is the exit code.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread (CREATE_SUSPENDED: it waits for ResumeThread). Priority and stack size
    // are the system's.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0);
    DWORD ResumeThread();

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // Called by Run while the queue is empty, with 0, 1, 2 ... until it answers FALSE; the count
    // starts again after a message. Count 0 brings command states up to date (WM_IDLEUPDATECMDUI
    // to the thread's visible main window and every descendant with an object) and answers
    // TRUE; count 1 frees the thread's temporary objects and answers FALSE.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Whether a message ends the idle state (the pointer standing still and paints do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // A thread message's handler from the class's table; TRUE when there was one.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
    // Deletes the object when m_bAutoDelete is set; called when the thread ends.
    virtual void Delete();

    // The thread's main window; when it is destroyed, the thread's message loop ends.
    CWnd* GetMainWnd();

    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    MSG m_msgCur{}; // the message being dispatched; WM_QUIT's wParam at the end of Run

protected:
    // The body of the thread: InitInstance and Run (or the worker function), then Delete.
    static DWORD ThreadEntry(CWinThread* thread);
    // Makes this object the calling thread's framework thread.
    void BindToCurrentThread();

private:
    POINT m_lastMousePos{-1, -1};
    UINT m_lastMouseMessage = 0;
};

// The framework thread object of the calling thread (the application on the main thread), or
// null.
CWinThread* AfxGetThread();
// The calling thread's main window, else the application's.
CWnd* AfxGetMainWnd();

// A user-interface thread of a class made by name (it must be DECLARE_DYNCREATE), or a worker
// thread running a function. Null when the thread could not be made.
CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0);
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0);

// Ends the calling framework thread now with the exit code; its object is deleted when
// bDelete and m_bAutoDelete say so.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);

} // namespace win

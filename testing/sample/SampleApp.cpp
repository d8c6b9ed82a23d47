/*
 * Starts the sample's main window on the display the command line asks for, and can run unattended
 * to leave pictures behind. OnIdle saves the main window's picture and closes it, while the dialog
 * and the sheet are opened by posted commands and report back through NoteSnapshot. Both ways feed
 * m_snapshotFailed, which ExitInstance turns into the exit status.
 */
#include "testing/sample/SampleApp.h"

#include "platform/framework/StandardIds.h"
#include "platform/gdi/Png.h"
#include "platform/user/wm/Presenter.h"
#include "testing/sample/SampleFrame.h"
#include "testing/sample/SampleIds.h"
#include "testing/sample/SampleSnapshot.h"

#include <cstring>

using namespace win;

CSampleApp::CSampleApp() = default;

CSampleApp::~CSampleApp() = default;

void CSampleApp::NoteSnapshot(bool taken)
{
    // Only a failure is recorded, so a later success reported here does not clear an earlier one.
    if (!taken)
        m_snapshotFailed = true;
}

const MessageMap* CSampleApp::GetMessageMap() const
{
    static const MessageMap map(CWinApp::GetMessageMap(), {MapCommand(ID_APP_EXIT, &CSampleApp::OnAppExit)});
    return &map;
}

BOOL CSampleApp::InitInstance()
{
    m_display.ReadArguments(m_lpCmdLine, [this](const std::string& arg) {
        if (arg.rfind("--snapshot=", 0) == 0)
            m_snapshot = arg.substr(std::strlen("--snapshot="));
        else if (arg.rfind("--dialog-snapshot=", 0) == 0)
            m_dialogSnapshot = arg.substr(std::strlen("--dialog-snapshot="));
        else if (arg.rfind("--sheet-snapshot=", 0) == 0)
            m_sheetSnapshot = arg.substr(std::strlen("--sheet-snapshot="));
    });
    if (!m_display.Start())
        return FALSE;
    auto* frame = new CSampleFrame;
    if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW))
        return FALSE;
    m_pMainWnd = frame;
    frame->MoveWindow(20, 20, m_display.width, m_display.height);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    // The dialog and the sheet open as their menu commands would open them.
    if (!m_dialogSnapshot.empty())
        frame->PostMessage(WM_COMMAND, kSettingsCommand);
    // Posted commands wait for the message loop, so InitInstance returns before a modal window
    // opens; with both options the dialog's command is queued first.
    if (!m_sheetSnapshot.empty())
        frame->PostMessage(WM_COMMAND, kPreferencesCommand);
    return TRUE;
}

BOOL CSampleApp::OnIdle(LONG lCount)
{
    BOOL more = CWinApp::OnIdle(lCount);
    // Once the first idle round has brought the indicators up to date and painted.
    if (!more && !m_snapshot.empty() && !m_snapshotTaken && m_pMainWnd) {
        // Set before saving and closing, so that an idle round during either cannot take a second
        // picture.
        m_snapshotTaken = true;
        m_snapshotFailed = !SaveWindowPicture(m_pMainWnd->m_hWnd, m_snapshot);
        // Closing the main window ends the program.
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
    return more;
}

int CSampleApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    m_display.Stop();
    // A failed picture outranks the framework's own code.
    return m_snapshotFailed ? 1 : code;
}

void CSampleApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

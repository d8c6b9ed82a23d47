/*
 * Starts and ends the program around one main frame. InitInstance reads the start line, blanks the
 * password, gives way to a list already running, and otherwise builds the frame and the parts that
 * depend on it, links them by plain pointers and starts the sign-in. ExitInstance undoes this: it
 * clears each pointer before its target is destroyed, and the frame goes last because the other
 * parts refer to it. KestoProgram owns the objects that must outlive the application object.
 */
#include "buddylist/program/KestoProgram.h"

#include "buddylist/conference/windows/FrameConferences.h"
#include "buddylist/conference/windows/MainFrameHome.h"
#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoFolder.h"
#include "buddylist/dialogs/KestoSignOnDialogs.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/panel/CBuddyPanel.h"
#include "buddylist/program/ProgramConferences.h"
#include "buddylist/program/ProgramMemberInfo.h"
#include "buddylist/program/KestoMessenger.h"
#include "buddylist/program/ProgramMessageWindowHost.h"
#include "buddylist/program/ProgramFrameParts.h"
#include "buddylist/start/StartLine.h"
#include "buddylist/start/StartPassword.h"
#include "platform/ipc/Ipc.h"

#include <cstdio>
#include <cstring>

namespace {

// The password of the parameter text (after the quoted path), blanked in place.
void BlankInCommandLine(const char* commandLine)
{
    // An empty text must stop here, since the search below starts at the second character.
    if (!commandLine || commandLine[0] == '\0')
        return;
    // The framework keeps these copies; the password must not stay readable in them.
    char* text = const_cast<char*>(commandLine);
    // The search skips the first character, which is the opening quote of the path. For
    // "/opt/kesto" in quotes followed by arguments it finds the closing quote, and blanking starts
    // right after it. Text with no further quote is treated as arguments from its start.
    char* quote = std::strchr(text + 1, '"');
    BlankStartLinePassword(quote ? quote + 1 : text);
}

} // namespace

CBuddyListApp::CBuddyListApp(ProgramFrameParts& parts, CBuddyPanel& panel, KestoSignOnDialogs& signOnDialogs,
                             int argc, char** argv, std::string startPassword)
    : win::CWinApp("kesto"), m_parts(parts), m_panel(panel), m_signOnDialogs(signOnDialogs), m_argc(argc),
      m_argv(argv), m_startPassword(std::move(startPassword))
{
}

CBuddyListApp::~CBuddyListApp() = default;

void CBuddyListApp::BlankPassword()
{
    // Argument 0 is the program's own name and is left alone.
    for (int i = 1; i < m_argc && m_argv; ++i)
        BlankStartLinePassword(m_argv[i]);
    BlankInCommandLine(win::AfxGetCommandLine());
    BlankInCommandLine(m_lpCmdLine);
}

win::BOOL CBuddyListApp::InitInstance()
{
    // Parsing must come before BlankPassword, which overwrites the same command line in place.
    // From here on the password is carried by the parsed line.
    const StartLine line =
        WithStartPassword(ParseStartLine(win::AfxGetCommandLine() ? win::AfxGetCommandLine() : ""), m_startPassword);
    m_startPassword.clear();
    // Done before the search for a running list, so a start that ends early has blanked its
    // arguments too.
    BlankPassword();
    if (win::HWND running = win::FindWindow(CMainFrame::kWindowClass, nullptr)) {
        // Restored is not enough: the member who started the program (or the chat client's Launch
        // Buddy List) must see it, so it also comes to the front.
        win::RestoreProgramWindow(running);
        win::SetForegroundProgramWindow(running);
        // The start ends at once without a window: the user learns which list took its place.
        std::fprintf(stderr,
                     "kesto: a buddy list runs already (rendezvous folder %s); its window was brought up "
                     "and this start ends\n",
                     win::ipc::RendezvousFolder().c_str());
        return FALSE;
    }
    auto settings = std::make_unique<CIniSettings>(kesto::ProgramFolder());
    settings->Load();
    // Taken before the move below empties the pointer; the message windows and the conferences
    // read the settings through this reference while the frame keeps the object.
    const CIniSettings& messageSettings = *settings;
    m_frame = new CMainFrame(std::move(settings),
                             FrameParts{m_panel, m_parts, m_parts, m_parts, m_signOnDialogs});
    if (!m_frame->Initialize()) {
        if (!m_frame->m_hWnd)
            delete m_frame;
        // A null frame tells ExitInstance that there is nothing to take down.
        m_frame = nullptr;
        return FALSE;
    }
    m_memberInfo = MakeProgramMemberInfo(*m_frame, m_frame->GetSuitePrograms());
    m_parts.SetMemberInfo(m_memberInfo.get());
    m_conferenceHome = std::make_unique<MainFrameHome>(*m_frame, m_panel);
    // Built on the home object and holding a reference to it, so it is released before it at exit.
    m_frameConferences = std::make_unique<FrameConferences>(*m_conferenceHome);
    m_parts.SetFrameConferences(m_frameConferences.get());
    m_messageWindowHost = std::make_unique<ProgramMessageWindowHost>(messageSettings, *m_frame, m_panel);
    m_messenger = std::make_unique<KestoMessenger>(*m_frame, *m_messageWindowHost);
    m_parts.SetMessenger(&m_messenger->Messenger());
    // Member searches for a profile or a room come back on the messenger's route.
    m_messenger->Route().SetMemberInfoReceiver([this](MemberInfoMode mode, const MemberInfo& info) {
        // ExitInstance releases the member info before the messenger, whose route still holds this
        // function, so a late answer must find the null pointer.
        if (m_memberInfo)
            m_memberInfo->Receive(mode, info);
    });
    m_conferences = std::make_unique<ProgramConferences>(*m_frame, *m_frameConferences, messageSettings,
                                                         *m_messageWindowHost);
    // The messenger and the conferences need each other. The messenger is made first, the
    // conferences get its manager, and then the messenger and the other users get the conference
    // client.
    m_conferences->Client().SetIMManager(&m_messenger->Messenger().Manager());
    m_messenger->SetConferences(m_conferences.get());
    m_messageWindowHost->SetConferences(&m_conferences->Client());
    m_frameConferences->SetClient(&m_conferences->Client());
    m_parts.SetConferences(m_conferences.get());
    m_frame->ShowWindow(win::SW_SHOW);
    m_pMainWnd = m_frame;
    // Published only once the parts are linked, so requests from other programs meet a complete
    // frame.
    win::PublishProgramWindow(m_frame->m_hWnd);
    // Requests of other programs arrive on a channel thread: the frame carries them out on its own.
    win::ipc::SetWindowRequestHandler([](win::HWND window, win::ipc::WindowRequest request) {
        // Posting returns without waiting for the frame, so the channel thread is not held up; the
        // result says only whether the message was queued.
        if (request == win::ipc::WindowRequest::Restore)
            return win::PostMessage(window, CMainFrame::kRestoreFrame, 0, 0);
        if (request == win::ipc::WindowRequest::Foreground)
            return win::PostMessage(window, CMainFrame::kRaiseFrame, 0, 0);
        // Other requests are answered with success and cause no action.
        return TRUE;
    });
    // The line must be in place before the sign-in starts, because the frame signs on from it.
    m_frame->SetStartLine(line);
    m_frame->StartSignIn(false);
    return TRUE;
}

int CBuddyListApp::ExitInstance()
{
    // After a start that ended early the parts below were never made, so the whole block is
    // skipped.
    if (m_frame) {
        // Removed first, so that no further request is posted to a frame being taken down.
        win::ipc::SetWindowRequestHandler(nullptr);
        // These four hold plain pointers to the conferences or their client; all are cleared
        // before the object is destroyed.
        m_frameConferences->SetClient(nullptr);
        m_parts.SetConferences(nullptr);
        m_messenger->SetConferences(nullptr);
        m_messageWindowHost->SetConferences(nullptr);
        // Released before the messenger, whose manager the conference client was given.
        m_conferences.reset();
        m_parts.SetMemberInfo(nullptr);
        m_memberInfo.reset();
        m_frame->Shutdown();
        m_parts.SetMessenger(nullptr);
        // The messenger refers to the window host and the frame, so it goes before both.
        m_messenger.reset();
        m_messageWindowHost.reset();
        m_parts.SetFrameConferences(nullptr);
        m_frameConferences.reset();
        m_conferenceHome.reset();
        // A frame that still has its window ends through DestroyWindow and is not deleted here as
        // well; one whose window is already gone is deleted directly.
        if (m_frame->m_hWnd)
            m_frame->DestroyWindow();
        else
            delete m_frame;
        m_frame = nullptr;
        m_pMainWnd = nullptr;
    }
    return win::CWinApp::ExitInstance();
}

// The application is made last because it keeps references to the parts, the panel and the sign-on
// dialogs. Members are destroyed in reverse order of declaration, so it is also the first to go.
KestoProgram::KestoProgram(int argc, char** argv, std::string startPassword)
    : m_parts(std::make_unique<ProgramFrameParts>()), m_panelDialogs(std::make_unique<ProgramPanelDialogs>()),
      m_panel(std::make_unique<CBuddyPanel>(*m_panelDialogs, *m_parts)),
      m_signOnDialogs(std::make_unique<KestoSignOnDialogs>()),
      m_app(std::make_unique<CBuddyListApp>(*m_parts, *m_panel, *m_signOnDialogs, argc, argv,
                                            std::move(startPassword)))
{
}

KestoProgram::~KestoProgram() = default;

#pragma once
// The program kesto's objects: the application object CBuddyListApp, the buddy panel with its
// dialogs, and the frame's other parts. The program's main makes one and runs the application;
// tests make one in their own process to run the program as it starts.

#include "platform/framework/CWinApp.h"

#include <memory>

class CBuddyPanel;
class FrameConferences;
class MainFrameHome;
class CMainFrame;
class KestoMessenger;
class KestoSignOnDialogs;
class ProgramConferences;
class ProgramMemberInfo;
class ProgramMessageWindowHost;
class ProgramPanelDialogs;
class ProgramFrameParts;

// One copy runs: a second start restores the first one's window and ends. The frame is made,
// shown and published under its class, then signs on from the start line, whose password is
// blanked in the program's arguments and the framework's copies of the command line at once
// (main takes it out before: it then comes as startPassword, the line holding only the mark). A
// line of community and member alone signs on with startPassword when main read one from
// standard input.
class CBuddyListApp : public win::CWinApp
{
public:
    CBuddyListApp(ProgramFrameParts& parts, CBuddyPanel& panel, KestoSignOnDialogs& signOnDialogs, int argc,
                  char** argv, std::string startPassword);
    ~CBuddyListApp() override;

    win::BOOL InitInstance() override;
    int ExitInstance() override;
    CMainFrame* Frame() const { return m_frame; }
    // While the frame exists.
    FrameConferences* GetFrameConferences() const { return m_frameConferences.get(); }
    // What the message windows ask of the program, while the frame exists.
    ProgramMessageWindowHost* GetMessageWindowHost() const { return m_messageWindowHost.get(); }
    const win::MessageMap* GetMessageMap() const override;
    // While the frame exists.
    KestoMessenger* Messenger() const { return m_messenger.get(); }
    ProgramConferences* Conferences() const { return m_conferences.get(); }

private:
    void BlankPassword();
    // The frame's Conference command, which the frame hands on to the application.
    void OnConference();
    void OnUpdateConference(win::CCmdUI* ui);

    ProgramFrameParts& m_parts;
    CBuddyPanel& m_panel;
    KestoSignOnDialogs& m_signOnDialogs;
    int m_argc;
    char** m_argv;
    std::string m_startPassword;
    CMainFrame* m_frame = nullptr;
    // While the frame exists.
    std::unique_ptr<ProgramMessageWindowHost> m_messageWindowHost;
    std::unique_ptr<ProgramMemberInfo> m_memberInfo;
    std::unique_ptr<MainFrameHome> m_conferenceHome;
    std::unique_ptr<FrameConferences> m_frameConferences;
    std::unique_ptr<KestoMessenger> m_messenger;
    std::unique_ptr<ProgramConferences> m_conferences;
};

class KestoProgram
{
public:
    // argv: the program's own arguments, whose password is blanked in place; startPassword: the
    // password main already took out of them (TakeStartLinePassword) or read from standard input
    // (ReadStartPassword).
    KestoProgram(int argc, char** argv, std::string startPassword = {});
    ~KestoProgram();
    KestoProgram(const KestoProgram&) = delete;
    KestoProgram& operator=(const KestoProgram&) = delete;

    CBuddyListApp& App() { return *m_app; }
    CBuddyPanel& Panel() { return *m_panel; }

private:
    std::unique_ptr<ProgramFrameParts> m_parts;
    std::unique_ptr<ProgramPanelDialogs> m_panelDialogs;
    std::unique_ptr<CBuddyPanel> m_panel;
    std::unique_ptr<KestoSignOnDialogs> m_signOnDialogs;
    std::unique_ptr<CBuddyListApp> m_app;
};

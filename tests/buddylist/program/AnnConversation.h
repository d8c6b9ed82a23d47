#pragma once

// A conversation with the run's buddy member Ann (zxmember in its buddy role, a child program
// whose report goes to a file) as kesto's member holds it in a kesto running in the test's
// process: a double click on her row opens Send Message, a typed line and Enter send it, her
// answer opens the conversation window, Respond and the next line go round in that window. Keys
// and clicks go through the presenter's input and the program's own message path (its
// pre-translation, as its message loop runs it); what Ann heard is read from her report.

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/messages/CConversationWnd.h"
#include "buddylist/messages/CSendMessageDlg.h"
#include "buddylist/panel/CBuddyPanel.h"
#include "buddylist/program/KestoMessenger.h"
#include "buddylist/program/KestoProgram.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/Presenter.h"
#include "server/wire/HexText.h"
#include "testing/support/PollUntil.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kestotest {

// Ann signed on in her buddy role with her password in a file of mode 0600 in folder, her report
// (standard output and error) in folder/ann.report.
inline win::HANDLE StartAnn(const win::test::TempFolder& folder, const std::string& address, uint16_t port,
                            const std::string& password, win::DWORD* pid = nullptr)
{
    const std::string passwordFile = folder.write("ann.pw", password + "\n");
    ::chmod(passwordFile.c_str(), 0600);
    const int report =
        ::open(folder.path("ann.report").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const win::HANDLE ann = win::SpawnProcessWithDescriptors({ZX_MEMBER, "--buddy", "--address", address,
                                                              "--port", std::to_string(port), "--nickname",
                                                              "Ann", "--password-file", passwordFile},
                                                             {{nothing, 0}, {report, 1}, {report, 2}}, pid);
    ::close(report);
    ::close(nothing);
    return ann;
}

// How often part occurs in text.
inline size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The program's messages taken as its own loop takes them: its pre-translation (dialog keys and
// accelerators) first, then translation and dispatch.
inline void PumpAsTheProgram(KestoProgram& program)
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
        if (!program.App().PreTranslateMessage(&m)) {
            win::TranslateMessage(&m);
            win::DispatchMessage(&m);
        }
}

inline bool UntilInProgram(KestoProgram& program, const std::function<bool()>& done,
                           std::chrono::seconds bound = std::chrono::seconds(30))
{
    return win::test::PollUntil(
        [&] {
            PumpAsTheProgram(program);
            return done();
        },
        bound);
}

// The member's Send Message window to a person on the list, opened by a double click on the
// person's row; null when it did not open.
inline CSendMessageDlg* OpenSendMessageTo(KestoProgram& program, const std::string& member)
{
    CBuddyNode* person =
        program.App().Frame()->GetBuddyManager().GetRoot().FindByMember(member, CBuddyNode::PersonKind);
    if (!person)
        return nullptr;
    CIMManager& manager = program.App().Messenger()->Messenger().Manager();
    const size_t open = manager.GetSendWindowCount();
    CBuddyListView& view = program.Panel().View();
    view.DoubleClick(view.IndexOf(view.FindItem(person)));
    if (!UntilInProgram(
            program, [&] { return manager.GetSendWindowCount() == open + 1; }, std::chrono::seconds(10)))
        return nullptr;
    return dynamic_cast<CSendMessageDlg*>(manager.GetSendWindowEntry(static_cast<int>(open))->window.get());
}

// Types text into the edit as the keyboard does and presses Enter.
inline void TypeLineAndEnter(KestoProgram& program, win::HWND edit, const std::string& text)
{
    win::SetFocus(edit);
    win::wm::InjectText(text);
    win::wm::InjectKey(win::VK_RETURN, true);
    win::wm::InjectKey(win::VK_RETURN, false);
    PumpAsTheProgram(program);
}

// A click at the middle of a conversation's picture button, through the presenter's mouse.
inline void ClickPictureButton(KestoProgram& program, CConversationWnd& window, int id)
{
    win::RECT r{};
    win::GetWindowRect(window.PictureButton(id)->m_hWnd, &r);
    const win::POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    win::wm::InjectMouseMove(at);
    win::wm::InjectMouseButton(win::wm::MouseButton::Left, true, at);
    win::wm::InjectMouseButton(win::wm::MouseButton::Left, false, at);
    PumpAsTheProgram(program);
}

// The lines a message window's transcript shows, in order.
inline std::vector<std::string> ShownLines(CIMDlg& window)
{
    const TranscriptModel& model = window.Transcript().Model();
    std::vector<std::string> lines;
    for (size_t i = 0; i < model.LineCount(); ++i)
        lines.push_back(model.Line(i).text);
    return lines;
}

class AnnConversation
{
public:
    // member: the name Ann's report gives kesto's member.
    AnnConversation(KestoProgram& program, const win::test::TempFolder& annFolder, std::string member)
        : m_program(program), m_report(annFolder.path("ann.report")), m_member(std::move(member))
    {
    }

    // A double click on Ann opens Send Message to her; the line typed and Enter send it: Ann
    // hears it, and her answer opens the conversation window with the line above it.
    void Begin(const std::string& line)
    {
        CSendMessageDlg* send = OpenSendMessageTo(m_program, "ann@buddy");
        ASSERT_TRUE(send) << Report();
        EXPECT_EQ(send->TitleText(), "To: Ann <ann@buddy>");
        TypeLineAndEnter(m_program, send->GetDlgItem(CSendMessageDlg::kMessage)->m_hWnd, line);
        ASSERT_NO_FATAL_FAILURE(AnnHeard(line));
        CIMManager& manager = Manager();
        ASSERT_TRUE(UntilInProgram(m_program, [&] {
            return manager.GetSendWindowCount() == 0 && manager.GetMessageWindowCount() == 1;
        })) << Report();
        const CIMManager::MessageWindowEntry* entry = manager.GetMessageWindowEntry(0);
        EXPECT_EQ(entry->member, m_program.App().Frame()->GetBuddyManager().GetNumber("ann@buddy"));
        m_window = dynamic_cast<CConversationWnd*>(entry->window.get());
        ASSERT_TRUE(m_window);
        ASSERT_NO_FATAL_FAILURE(AnswerShown(line));
        EXPECT_EQ(ShownLines(*m_window).size(), 2u) << "the line, then her answer";
        EXPECT_EQ(manager.FindPending(entry->member), -1);
        EXPECT_TRUE(m_window->IsWindowVisible());
    }

    // Respond, clicked, opens the input; the line typed and Enter go round in the same window.
    // Every line sent so far reached Ann once.
    void Respond(const std::string& line)
    {
        ASSERT_TRUE(m_window);
        const size_t shown = ShownLines(*m_window).size();
        ClickPictureButton(m_program, *m_window, CConversationWnd::kRespond);
        ASSERT_TRUE(UntilInProgram(m_program, [&] { return m_window->HasResponded(); }));
        TypeLineAndEnter(m_program, m_window->Input().m_hWnd, line);
        ASSERT_NO_FATAL_FAILURE(AnnHeard(line));
        ASSERT_NO_FATAL_FAILURE(AnswerShown(line));
        EXPECT_EQ(ShownLines(*m_window).size(), shown + 2) << "the line, then her answer";
        CIMManager& manager = Manager();
        EXPECT_EQ(manager.GetMessageWindowCount(), 1u);
        EXPECT_EQ(manager.GetMessageWindowEntry(0)->window.get(), static_cast<IMessageWindow*>(m_window));
        const std::string report = Report();
        for (const std::string& sent : m_sent)
            EXPECT_EQ(Count(report, Heard(sent)), 1u) << sent << " in:\n" << report;
    }

    CConversationWnd* Window() const { return m_window; }
    std::string Report() const { return win::test::ReadWholeFile(m_report); }

private:
    CIMManager& Manager() { return m_program.App().Messenger()->Messenger().Manager(); }
    std::string Heard(const std::string& line) const
    {
        return "zxmember: Ann message from " + m_member + " " + zxserver::hexText(line) + "\n";
    }

    void AnnHeard(const std::string& line)
    {
        m_sent.push_back(line);
        ASSERT_TRUE(UntilInProgram(m_program, [&] { return Count(Report(), Heard(line)) > 0; }))
            << Heard(line) << "not in:\n"
            << Report();
    }

    // Her answer quoting the line, once, the last line shown.
    void AnswerShown(const std::string& line)
    {
        const std::string answer = "You said: " + line;
        const auto answers = [&] {
            const std::vector<std::string> lines = ShownLines(*m_window);
            return std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(answer) != std::string::npos; });
        };
        ASSERT_TRUE(UntilInProgram(m_program, [&] { return answers() > 0; }))
            << ::testing::PrintToString(ShownLines(*m_window));
        const std::vector<std::string> lines = ShownLines(*m_window);
        EXPECT_EQ(answers(), 1) << ::testing::PrintToString(lines);
        EXPECT_NE(lines.back().find(answer), std::string::npos) << ::testing::PrintToString(lines);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NE(lines[lines.size() - 2].find(line), std::string::npos) << "the line above the answer";
    }

    KestoProgram& m_program;
    std::string m_report;
    std::string m_member;
    CConversationWnd* m_window = nullptr;
    std::vector<std::string> m_sent;
};

} // namespace kestotest

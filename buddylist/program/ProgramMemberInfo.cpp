/*
 * Looks members up and shows the answers one at a time. LookUp sends the search over the service
 * link with the mode as its tag; the answer comes back to Receive, which queues it and posts a
 * message to a hidden window. That window's procedure calls ShowNext from the message loop, where
 * a modal dialog can run without holding up the library's callback. The link, the programs and the
 * frame's window are only referred to, so they must outlive this object.
 */
#include "buddylist/program/ProgramMemberInfo.h"

#include "buddylist/frame/CMainFrame.h"
#include "buddylist/service/CServiceLink.h"
#include "platform/base/Trace.h"

namespace {

// Private to the hidden window; one is posted for each queued answer.
constexpr win::UINT kShowWaiting = win::WM_APP + 1;
constexpr const char* kWindowClass = "KestoMemberInfo";
// The frame's member searches: the best 40 entries, the name matched whole.
constexpr uint32_t kSearchLimit = 40;
constexpr uint32_t kCaseSensitive = 0, kExactMatch = 1;

} // namespace

ProgramMemberInfo::ProgramMemberInfo(CServiceLink& link, win::HWND frame, const SuitePrograms& programs,
                                     CMemberInfoDlg::MoreInfo moreInfo)
    : m_link(link), m_frame(frame), m_programs(programs), m_moreInfo(std::move(moreInfo))
{
    win::WNDCLASS wc{};
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = kWindowClass;
    win::RegisterClass(&wc); // a second registration fails harmlessly
    m_window =
        win::CreateWindowEx(0, kWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
    // Gives the static WindowProc its way back to this object. Until it is set, the procedure
    // finds null and shows nothing.
    win::SetWindowLongPtr(m_window, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
}

ProgramMemberInfo::~ProgramMemberInfo()
{
    // The window stores a pointer to this object, so it must not outlive it.
    if (m_window)
        win::DestroyWindow(m_window);
}

void ProgramMemberInfo::LookUp(const std::string& memberName, MemberInfoMode mode)
{
    if (memberName.empty())
        return;
    // The mode travels as the search tag, which is how the answer later tells whether to open the
    // dialog or go to the room. The link remembers one search at a time, so a new look-up replaces
    // one still unanswered.
    const uint32_t result = m_link.SendWithText(kSearchLimit, memberName, kCaseSensitive, kExactMatch,
                                                static_cast<uint32_t>(mode));
    if (result != 0)
        win::trace::Write("kesto: member search for " + memberName + " not sent (" + std::to_string(result) +
                          ")");
}

void ProgramMemberInfo::Receive(MemberInfoMode mode, const MemberInfo& info)
{
    // Queued before the message is posted, so the message finds its entry.
    m_waiting.emplace_back(mode, info);
    win::PostMessage(m_window, kShowWaiting, 0, 0);
}

void ProgramMemberInfo::ShowNext()
{
    if (m_waiting.empty())
        return;
    // The entry is moved out and removed before anything opens. DoModal runs its own message loop,
    // so a second answer can enter ShowNext while the first dialog is still up; it must find the
    // next entry, not this one.
    const auto [mode, info] = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (mode == MemberInfoMode::GoToRoom) {
        CMemberInfoDlg::RunGotoRoom(info, m_programs, m_frame);
        return;
    }
    CMemberInfoDlg dialog(m_programs, m_frame, m_moreInfo, win::CWnd::FromHandle(m_frame));
    dialog.SetInfo(info);
    dialog.DoModal();
}

win::LRESULT ProgramMemberInfo::WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                           win::LPARAM lParam)
{
    if (message != kShowWaiting)
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    if (auto* self = reinterpret_cast<ProgramMemberInfo*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA)))
        self->ShowNext();
    return 0;
}

std::unique_ptr<ProgramMemberInfo> MakeProgramMemberInfo(CMainFrame& frame, const SuitePrograms& programs)
{
    // The window handle is copied now, so the frame's window must already exist. The callback
    // holds the frame by reference, so the result must not outlive the frame.
    return std::make_unique<ProgramMemberInfo>(frame.GetServiceLink(), frame.m_hWnd, programs,
                                               [&frame](const std::string& memberName) {
                                                   frame.ShowMoreInfo(memberName);
                                               });
}

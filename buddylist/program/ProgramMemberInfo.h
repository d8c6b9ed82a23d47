#pragma once
// kesto's member information: a member command looks the member up on the service link, and the
// answer opens the member information (150) or takes the chat client into the member's room. The
// answer arrives inside the library's notification; the dialog and the boxes of the road open
// after it has returned.

#include "buddylist/dialogs/CMemberInfoDlg.h"
#include "buddylist/im/MemberInfo.h"
#include "platform/base/WinTypes.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

class CMainFrame;
class CServiceLink;
class SuitePrograms;

class ProgramMemberInfo
{
public:
    // frame: the dialog's owner and the window the chat client is told the room came from.
    ProgramMemberInfo(CServiceLink& link, win::HWND frame, const SuitePrograms& programs,
                      CMemberInfoDlg::MoreInfo moreInfo);
    ~ProgramMemberInfo();
    ProgramMemberInfo(const ProgramMemberInfo&) = delete;
    ProgramMemberInfo& operator=(const ProgramMemberInfo&) = delete;

    // The member search whose answer comes back, tagged with the mode, to Receive.
    void LookUp(const std::string& memberName, MemberInfoMode mode);
    // A search answer of the member information (the messenger's link side hands it on).
    void Receive(MemberInfoMode mode, const MemberInfo& info);

private:
    static win::LRESULT WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    void ShowNext();

    CServiceLink& m_link;
    win::HWND m_frame;
    const SuitePrograms& m_programs;
    CMemberInfoDlg::MoreInfo m_moreInfo;
    win::HWND m_window = nullptr;
    std::deque<std::pair<MemberInfoMode, MemberInfo>> m_waiting;
};

// The program's: on the frame's service link, owned by the frame; "&More Info" opens the member's
// page through the frame.
std::unique_ptr<ProgramMemberInfo> MakeProgramMemberInfo(CMainFrame& frame, const SuitePrograms& programs);

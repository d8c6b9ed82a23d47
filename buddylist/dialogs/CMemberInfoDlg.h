#pragma once
// Member information (150): what a member search reported of one member, "&Goto Room", which
// takes the chat client into the member's room, and "&More Info", the member's details page.
// The road itself needs no window: a looked-up member's room is gone to with RunGotoRoom, and the
// chat client is started without a room with LaunchChatClient; both tell the member in a box
// when the road cannot be taken.

#include "buddylist/im/MemberInfo.h"
#include "platform/framework/CDialog.h"

#include <functional>
#include <string>

class SuitePrograms;

class CMemberInfoDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 150;
    static constexpr int kMemberNameLabel = 1120, kFullNameLabel = 1121, kEmailLabel = 1122,
                         kRoomLabel = 1123, kReplicaLabel = 1124;
    static constexpr int kMemberName = 1108, kFullName = 1109, kEmail = 1009, kRoom = 1111, kReplica = 1112;
    static constexpr int kGotoRoom = 1106, kMoreInfo = 1117;

    using MoreInfo = std::function<void(const std::string& memberName)>;

    // frame: the window the chat client is told the room came from, and the boxes' owner.
    CMemberInfoDlg(const SuitePrograms& programs, win::HWND frame, MoreInfo moreInfo,
                   win::CWnd* parent = nullptr);
    ~CMemberInfoDlg() override;

    void SetInfo(const MemberInfo& info) { m_info = info; }

    // The room road without the dialog; true when the chat client was handed the room or started.
    static bool RunGotoRoom(const MemberInfo& info, const SuitePrograms& programs, win::HWND frame);
    static bool LaunchChatClient(const SuitePrograms& programs, win::HWND frame);

protected:
    win::BOOL OnInitDialog() override;
    void OnDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnGotoRoom();
    void OnMoreInfo();
    void DeleteFonts();

    const SuitePrograms& m_programs;
    win::HWND m_frame;
    MoreInfo m_moreInfo;
    MemberInfo m_info;
    win::HFONT m_regular = nullptr;
    win::HFONT m_bold = nullptr;
};

/*
 * Shows one member's record in two fonts made for the dialog and sends the chat client to the
 * member's room. SetInfo has to come before the dialog opens, since OnInitDialog copies the record
 * into the controls. Every attempt to reach the chat client, with or without the dialog, ends in
 * Tell, which turns the result into a box or into true. The fonts live from OnInitDialog to
 * OnDestroy, with the destructor as a second chance to free them.
 */
#include "buddylist/dialogs/CMemberInfoDlg.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/im/ChatClientRoad.h"
#include "platform/base/MulDiv.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/MessageMap.h"

namespace {

constexpr int kFontPoints = 8;
constexpr int kRegular = 400, kBold = 700;

// Makes a new font on each call; the caller owns it and must delete it.
win::HFONT DialogFont(int weight)
{
    win::HDC screen = win::GetDC(nullptr);
    // Points become pixels at the screen's vertical resolution: at 96 per inch, 8 * 96 / 72 rounds
    // to 11, giving -11. The minus sign makes CreateFont match the character height instead of the
    // cell height, which includes internal leading.
    const int height = -win::MulDiv(kFontPoints, win::GetDeviceCaps(screen, win::LOGPIXELSY), 72);
    win::ReleaseDC(nullptr, screen);
    return win::CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, win::VARIABLE_PITCH | win::FF_SWISS,
                           "Arial");
}

void ShowBox(win::HWND owner, const std::string& text)
{
    win::MessageBox(owner, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

// The box for a road that could not be taken; true when the chat client has the room.
bool Tell(chatclient::RoadResult result, const std::string& memberName, win::HWND owner)
{
    // HandedOver and Started count as success and show nothing. Each other case shows its own box
    // over the owner and gives false, which keeps an open dialog open.
    switch (result) {
    case chatclient::RoadResult::HandedOver:
    case chatclient::RoadResult::Started:
        return true;
    case chatclient::RoadResult::NoRoom:
        ShowBox(owner, chatclient::NoRoomText(memberName));
        return false;
    case chatclient::RoadResult::BuddyListOnly:
        ShowBox(owner, chatclient::BuddyListOnlyText(memberName));
        return false;
    case chatclient::RoadResult::NotInstalled:
        ShowBox(owner, chatclient::NotInstalledText());
        return false;
    }
    // Reached only by a value outside the cases above, which counts as a failure without a box.
    return false;
}

} // namespace

CMemberInfoDlg::CMemberInfoDlg(const SuitePrograms& programs, win::HWND frame, MoreInfo moreInfo,
                               win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_programs(programs), m_frame(frame), m_moreInfo(std::move(moreInfo))
{
}

CMemberInfoDlg::~CMemberInfoDlg()
{
    DeleteFonts();
}

bool CMemberInfoDlg::RunGotoRoom(const MemberInfo& info, const SuitePrograms& programs, win::HWND frame)
{
    // There is no dialog here, so the frame owns the boxes as well as being passed to the chat
    // client.
    return Tell(chatclient::GoToRoom(info.replica, info.room, frame, programs), info.name, frame);
}

bool CMemberInfoDlg::LaunchChatClient(const SuitePrograms& programs, win::HWND frame)
{
    // No member is involved, so the name handed to Tell is empty.
    return Tell(chatclient::Launch(programs), std::string(), frame);
}

win::BOOL CMemberInfoDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    m_regular = DialogFont(kRegular);
    m_bold = DialogFont(kBold);
    // Values and the two action buttons get the regular font, labels and the IDCANCEL button the
    // bold one. WM_SETFONT doesn't pass ownership to the control, so both handles stay with the
    // dialog.
    for (int id : {kMemberName, kFullName, kEmail, kRoom, kReplica, kMoreInfo, kGotoRoom})
        SendDlgItemMessage(id, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(m_regular), 0);
    for (int id :
         {kMemberNameLabel, kFullNameLabel, kEmailLabel, kRoomLabel, kReplicaLabel, int(win::IDCANCEL)})
        SendDlgItemMessage(id, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(m_bold), 0);

    SetWindowText((m_info.name + "'s member info...").c_str());
    SetDlgItemText(kMemberName, m_info.name.c_str());
    SetDlgItemText(kFullName, m_info.fullName.c_str());
    SetDlgItemText(kEmail, m_info.email.c_str());
    SetDlgItemText(kRoom, m_info.room.c_str());
    // Signed, so a negative replica number shows with its minus sign.
    SetDlgItemInt(kReplica, static_cast<win::UINT>(m_info.replica), /*bSigned=*/TRUE);
    // An empty room leaves nowhere to go, so the button and the room field are disabled. The text
    // replaces only what is shown; m_info.room stays empty.
    if (m_info.room.empty()) {
        GetDlgItem(kGotoRoom)->EnableWindow(FALSE);
        GetDlgItem(kRoom)->EnableWindow(FALSE);
        SetDlgItemText(kRoom, "(Private Room)");
    }
    // The focus on OK, not on the room's text, which is there to be read.
    GotoDlgCtrl(GetDlgItem(win::IDCANCEL));
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // default control.
    return FALSE;
}

void CMemberInfoDlg::OnDestroy()
{
    win::CDialog::OnDestroy();
    DeleteFonts();
}

// Runs from OnDestroy and again from the destructor. Setting each handle to null makes the second
// run do nothing, and also covers a dialog that was never opened.
void CMemberInfoDlg::DeleteFonts()
{
    for (win::HFONT* font : {&m_regular, &m_bold}) {
        if (*font)
            win::DeleteObject(*font);
        *font = nullptr;
    }
}

void CMemberInfoDlg::OnGotoRoom()
{
    // The boxes belong to the dialog while it stays open.
    if (Tell(chatclient::GoToRoom(m_info.replica, m_info.room, m_frame, m_programs), m_info.name, m_hWnd))
        EndDialog(win::IDOK);
}

void CMemberInfoDlg::OnMoreInfo()
{
    // Calling an empty std::function throws, so the button does nothing when no callback was
    // given. The dialog stays open either way.
    if (m_moreInfo)
        m_moreInfo(m_info.name);
}

const win::MessageMap* CMemberInfoDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kGotoRoom, &CMemberInfoDlg::OnGotoRoom),
                                         win::MapCommand(kMoreInfo, &CMemberInfoDlg::OnMoreInfo),
                                     });
    return &map;
}

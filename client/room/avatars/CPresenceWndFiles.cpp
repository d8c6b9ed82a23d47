// Files dropped on another member's window: the first one is offered to the member through the
// in-place transfer's Send File dialog.

#include "client/core/place/MemberRoles.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

#include <string>

namespace {

// The refusals' boxes: prefix "Send File" with the reason.
constexpr unsigned kIgnoredMember = 61238;
constexpr unsigned kSendFileOpen = 61239;
constexpr unsigned kAuditoriumStage = 61241;

// The whole name of the first dropped file: a shorter copy would name another file or none.
std::string FirstFile(win::HDROP drop)
{
    if (win::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0) == 0)
        return {};
    std::string file(win::DragQueryFile(drop, 0, nullptr, 0) + 1, '\0');
    file.resize(win::DragQueryFile(drop, 0, file.data(), static_cast<win::UINT>(file.size())));
    return file;
}

} // namespace

int CPresenceWnd::OnCreate(win::LPCREATESTRUCT create)
{
    if (CMemberWnd::OnCreate(create) == -1)
        return -1;
    if (!IsMyselfWnd() && sites.actions.SendingFilesEnabled())
        DragAcceptFiles(TRUE);
    return 0;
}

void CPresenceWnd::OnDropFiles(win::HDROP drop)
{
    const std::string file = FirstFile(drop);
    win::DragFinish(drop);
    if (destroyPending || IsMyselfWnd() || file.empty())
        return;
    IAvatarActionSite& actions = sites.actions;
    ZxMember& member = Member();
    const std::string name = sites.avatars.GetElementName(member);
    if (sites.avatars.IsIgnored(member))
        sites.boxes.ShowMessageBox(kStrSendFile, kIgnoredMember, name);
    else if (actions.IsSendFileOpen())
        sites.boxes.ShowMessageBox(kStrSendFile, kSendFileOpen, std::string());
    else if (IsAuditoriumPlace(member.place()) && InRoomContainer())
        sites.boxes.ShowMessageBox(kStrSendFile, kAuditoriumStage, std::string());
    else
        actions.SendFileTo(file, member.id(), name);
}

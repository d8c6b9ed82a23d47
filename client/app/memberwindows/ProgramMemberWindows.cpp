/*
 * Ties the ignore list, the registry of windows per member and the pending list together and opens
 * the windows that belong to them. Identity viewers are found again through the registry by member
 * id, so later data, pictures and ignore changes reach the open viewer or are dropped when there
 * is none. The ways to open a viewer differ in where the person's details come from, and they meet
 * in OpenViewer. Start loads the ignore list and belongs before the first question about ignored
 * members; CloseAll belongs at the end.
 */
#include "client/app/memberwindows/ProgramMemberWindows.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/dialogs/ProgramTourSetupSite.h"
#include "client/community/identity/CIdDialog.h"
#include "client/community/identity/CIdentityDlg.h"
#include "client/community/im/CImDlg.h"
#include "client/community/memberwindows/CIgnoreListDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/files/CPictureAttr.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/user/wm/WinUserWm.h"

#include <span>
#include <vector>

// Members are built in the order the class declares them, not in the order written here. The
// ignore list and its site must stay declared before the registry, and the registry and pending
// list before m_imSite, because the later ones are built from the earlier ones.
ProgramMemberWindows::ProgramMemberWindows(CRarozedApp& app, IRoomApp& roomApp, ProgramChatWindow& chat,
                                           IMemberAutomationNotices& notices, ProgramTourSetupSite& tourSetup,
                                           IGestureSound& sound)
    : m_app(app), m_roomApp(roomApp), m_chat(chat), m_notices(notices), m_tourSetup(tourSetup),
      m_ignoreList(CIgnoreList::HomeFilePath()), m_ignoreSite(app), m_registry(m_ignoreList, m_ignoreSite),
      m_pendingSite(app, chat, sound), m_pending(m_pendingSite, app, app),
      m_imSite(app, chat, m_registry, m_pending)
{
}

void ProgramMemberWindows::Start()
{
    m_ignoreList.Load();
}

void ProgramMemberWindows::CloseAll()
{
    // The windows unregister (and may prune records) as they go, so the list is copied first.
    std::vector<win::HWND> windows;
    // One record can hold both kinds of window, so a member with an open conversation and an open
    // viewer adds two handles.
    for (const CMemberWindows::Record& record : m_registry.GetRecords()) {
        if (record.imWindow)
            windows.push_back(record.imWindow->m_hWnd);
        if (record.identityWindow)
            windows.push_back(record.identityWindow->m_hWnd);
    }
    // Handles are kept instead of object pointers because destroying one window may take another
    // with it. IsWindow then skips a handle that has gone, where a pointer to its object could no
    // longer be used.
    for (win::HWND window : windows)
        if (win::IsWindow(window))
            win::DestroyWindow(window);
    // Drops the records that the closing windows left behind.
    m_registry.RemoveAll();
}

void ProgramMemberWindows::ClearMemberWindows()
{
    m_registry.RemoveAll();
}

bool ProgramMemberWindows::IsIgnored(uint32_t memberId, const std::string& name)
{
    return m_registry.IsIgnored(memberId, name);
}

void ProgramMemberWindows::IgnoreMember(uint32_t memberId, bool ignored, const std::string& name)
{
    m_registry.IgnoreMember(memberId, ignored, name);
}

void ProgramMemberWindows::ShowIgnoreList()
{
    // The dialog works on the same list object that the registry was built with, not on a separate
    // one.
    CIgnoreListDlg dialog(m_ignoreList, m_ignoreSite, m_chat.Window());
    dialog.DoModal();
}

bool ProgramMemberWindows::HasIdentityWindow(uint32_t memberId)
{
    return m_registry.GetIdentityWindow(memberId) != nullptr;
}

// The result tells a caller whether it still has to make a viewer; OpenDescribedIdentity and
// ShowIdentity stop when it is true, which avoids a second viewer for the same member.
bool ProgramMemberWindows::RaiseIdentityWindow(uint32_t memberId)
{
    CIdentityDlg* viewer = m_registry.GetIdentityWindow(memberId);
    if (!viewer)
        return false;
    win::BringWindowToTop(viewer->m_hWnd);
    return true;
}

// Makes a viewer without looking for an open one, so the caller tries RaiseIdentityWindow first,
// as ShowIdentity does. The details are gathered from the member, its optional info and its avatar
// window.
void ProgramMemberWindows::OpenIdentityWindow(ZxMember& member, bool ignored)
{
    RoomMemberIdentity identity;
    identity.nickname = member.name();
    // Without member info these four fields keep their defaults and the viewer still opens with
    // the nickname and id.
    if (const ZxMemberInfo* info = member.memberInfo()) {
        identity.name = info->realName();
        identity.location = info->location();
        identity.email = info->email();
        identity.address = info->address();
    }
    identity.memberId = member.id();
    // On an auditorium's stage a member stands in the room container itself.
    const CPlace* place = m_app.GetPlace();
    // In another kind of place, standing directly in list0 does not count as being on stage, so
    // the place's kind is tested as well.
    identity.onStage = place && IsAuditoriumPlace(place) && member.parent() == place->list0();
    // The picture stays null when the member has no element info or its picture data is of another
    // type; OpenViewer takes null as no picture.
    const CDib* picture = nullptr;
    if (const ZxElementInfo* info = member.info())
        if (const auto* attr = dynamic_cast<const CPictureAttr*>(info->pictureData()))
            picture = attr->GetPicture();
    // The avatar's screen rectangle becomes the viewer's anchor. A member without an avatar window
    // leaves the anchor at its default.
    if (CMemberWnd* window = CMemberWnd::WindowOf(&member))
        win::GetWindowRect(window->m_hWnd, &identity.anchor);
    OpenViewer(identity, ignored, picture);
}

void ProgramMemberWindows::OpenDescribedIdentity(const ZxElementData& person, bool ignored)
{
    // Raising comes first, so an open viewer keeps the details it was made with and the new
    // description is not applied to it.
    if (RaiseIdentityWindow(person.id()))
        return;
    RoomMemberIdentity identity;
    identity.nickname = person.name();
    identity.name = person.realName();
    identity.location = person.location();
    identity.email = person.email();
    identity.address = person.address();
    identity.memberId = person.id();
    OpenViewer(identity, ignored, nullptr);
}

void ProgramMemberWindows::OpenViewer(const RoomMemberIdentity& member, bool ignored, const CDib* picture)
{
    // The viewer is created on the heap and handed to Open; it is not deleted here. Its callback
    // is set before Open so that it is in place once the window is up. The callback captures this
    // object, which must therefore live as long as the viewer can call it.
    auto* viewer = new CIdentityDlg(m_app, m_registry, member, ignored, picture);
    viewer->showImWindow = [this](uint32_t memberId, const std::string& name) {
        OpenImWindow(memberId, name);
    };
    CIdentityDlg::Open(viewer, m_chat.Window());
}

void ProgramMemberWindows::SetIdentityIgnored(uint32_t memberId, bool ignored)
{
    if (CIdentityDlg* viewer = m_registry.GetIdentityWindow(memberId))
        viewer->SetIgnored(ignored);
}

void ProgramMemberWindows::GiveIdentityData(uint32_t memberId, const TmblBuffer& block)
{
    if (CIdentityDlg* viewer = m_registry.GetIdentityWindow(memberId))
        viewer->OnIdentityData(block);
}

bool ProgramMemberWindows::SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes)
{
    // A missing viewer ends the test before SetPicture is called. The span is a view of the buffer
    // and copies nothing, so bytes must stay unchanged for the length of the call.
    CIdentityDlg* viewer = m_registry.GetIdentityWindow(memberId);
    return viewer && viewer->SetPicture(std::span<const win::BYTE>(bytes.data(), bytes.length()));
}

void ProgramMemberWindows::RefreshIdentityWindow(uint32_t memberId)
{
    // This marks the whole client area for repainting with its background erased; the painting
    // itself follows when the window handles its paint message.
    if (CIdentityDlg* viewer = m_registry.GetIdentityWindow(memberId))
        win::InvalidateRect(viewer->m_hWnd, nullptr, TRUE);
}

void ProgramMemberWindows::OpenImWindow(uint32_t memberId, const std::string& name)
{
    CImDlg::ShowImWindow(m_imSite, m_app, m_roomApp, memberId, name);
}

void ProgramMemberWindows::OpenNewImWindow()
{
    CImDlg::ShowNewImWindow(m_imSite, m_app, m_roomApp);
}

void ProgramMemberWindows::RunIdentitySheet()
{
    CIdDialog sheet(m_app, m_notices, m_tourSetup.Gallery(), m_chat.Window());
    sheet.DoModal();
}

// Tries three sources in turn: a viewer already open, the member as it stands in the place, and
// last the id and name kept with the conversation.
void ProgramMemberWindows::ShowIdentity(const ImSenderRecord& partner)
{
    if (RaiseIdentityWindow(partner.id))
        return;
    const bool ignored = IsIgnored(partner.id, partner.name);
    CPlace* place = m_app.GetPlace();
    // Id 0 is not looked up, and an element that is not a member casts to null; both cases go on
    // to the viewer made from the partner's record.
    if (auto* member = dynamic_cast<ZxMember*>(place && partner.id ? place->findById(partner.id) : nullptr)) {
        OpenIdentityWindow(*member, ignored);
        return;
    }
    // A partner who left the place: what the page knows of it.
    RoomMemberIdentity identity;
    identity.nickname = partner.name;
    identity.memberId = partner.id;
    OpenViewer(identity, ignored, nullptr);
}

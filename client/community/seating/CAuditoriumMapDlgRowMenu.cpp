// The seat map's row menu: Join or Leave Row, and for stage members Speak Loud, which lets the
// row speak to the stage through the stage container's attribute 22.

#include "client/community/seating/CAuditoriumMapDlg.h"

#include "client/community/seating/CRowsPanel.h"
#include "client/community/seating/IAuditoriumMapSite.h"
#include "client/community/seating/SpeakingRowToggle.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/members/SpeakingRows.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/Resources.h"

namespace {

// The stage container's list of rows allowed to speak; empty when it has none.
std::string SpeakingRowsOf(const ZxGroup* stage)
{
    // A missing stage, missing info and a missing attribute all give the empty string, the same
    // state OnSpeakLoud leaves when it removes the attribute.
    const ZxAttribute* rows = stage && stage->info() ? stage->info()->findAttribute(22) : nullptr;
    return rows ? rows->text : std::string();
}

bool SitsIn(const ZxMember* me, uint32_t rowId)
{
    return me && me->parent() && me->parent()->id() == rowId;
}

} // namespace

// Builds the menu afresh from the resource on each call, so the caption and check mark match the
// present state. The chosen command reaches its handler as a message, with m_menuRow telling it
// which row was meant.
void CAuditoriumMapDlg::ShowRowMenu(int row, win::CPoint point)
{
    ZxClnPlc* place = m_site.Place();
    const ZxMember* me = place ? place->myself() : nullptr;
    const win::HMENU menu = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kRowMenu));
    const win::HMENU popup = menu ? win::GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        if (menu)
            win::DestroyMenu(menu);
        return;
    }
    m_menuRow = m_panel->GetRows()->rows[row].get();
    const uint32_t rowId = m_menuRow->GetRow().id;
    // A non-null me implies a non-null place, so place needs no test of its own here.
    if (me && IsAuditoriumStaff(me->type())) {
        const bool allowed = SpeakingRowsName(SpeakingRowsOf(place->list0()), rowId);
        win::AppendMenu(popup, win::MF_STRING | (allowed ? win::MF_CHECKED : 0), kCmdSpeakLoud,
                        win::AfxLoadString(kStringSpeakLoud).c_str());
    }
    // Without a known member SitsIn is false and the item reads as joining; OnLeaveOrJoinRow then
    // does nothing.
    win::ModifyMenu(popup, kCmdLeaveOrJoinRow, win::MF_BYCOMMAND | win::MF_STRING, kCmdLeaveOrJoinRow,
                    win::AfxLoadString(SitsIn(me, rowId) ? kStringLeaveRow : kStringJoinRow).c_str());
    win::RECT window;
    GetWindowRect(&window);
    // TrackPopupMenu runs its own message loop until the menu closes. Meanwhile OnEnterIdle finds
    // the menu here; the null set afterwards makes it ignore idle messages from other modal loops.
    m_openMenu = popup;
    win::TrackPopupMenu(popup, win::TPM_RIGHTBUTTON, window.left + point.x, window.top + point.y, 0, m_hWnd,
                        nullptr);
    m_openMenu = nullptr;
    // Destroying the loaded menu also destroys its submenu, so popup needs no call of its own.
    win::DestroyMenu(menu);
}

void CAuditoriumMapDlg::OnEnterIdle(win::UINT, win::CWnd*)
{
    if (m_openMenu)
        OnMenuShown(m_openMenu);
}

// The member's place is looked up again instead of being taken from the menu's caption, so a move
// made while the menu was open is respected. Number 0 lies below the seat numbers, which
// CRowSeats::Fill accepts from 1 up.
void CAuditoriumMapDlg::OnLeaveOrJoinRow()
{
    ZxClnPlc* place = m_site.Place();
    ZxMember* me = place ? place->myself() : nullptr;
    if (!m_menuRow || !me)
        return;
    const uint32_t rowId = m_menuRow->GetRow().id;
    if (!SitsIn(me, rowId))
        me->requestMove(rowId, ZxLocator::ofNumber(0), kSeatRequestFlag);
    else
        m_site.RequestReposition();
    // Until this flag is cleared, clicks and the right button's menus are refused and the wait
    // cursor shows.
    m_requestSent = true;
}

void CAuditoriumMapDlg::OnSpeakLoud()
{
    ZxClnPlc* place = m_site.Place();
    ZxGroup* stage = place ? place->list0() : nullptr;
    if (!m_menuRow || !stage)
        return;
    const SpeakingRowsChange change = ToggleSpeakingRow(SpeakingRowsOf(stage), m_menuRow->GetRow().id);
    // Only granting the right is announced in the chat; taking it away changes the attribute
    // silently.
    if (change.allowed)
        place->say(kZxChatLineKind, m_menuRow->GetRow().label + win::AfxLoadString(kStringAbleToSpeak),
                   CMsgBlock());
    // When the last row loses the right the attribute is removed, not stored as an empty text.
    if (change.rows.empty()) {
        stage->removeAttribute(kSpeakingRowsAttribute);
        return;
    }
    ZxAttribute attribute;
    attribute.kind = ZxAttribute::Text;
    attribute.key = kSpeakingRowsAttribute;
    attribute.text = change.rows;
    stage->setAttribute(attribute);
}

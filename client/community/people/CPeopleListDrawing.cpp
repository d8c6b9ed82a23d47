// How the people list's rows look and are drawn: the headers with the head count, the icons of
// the resource library, the suffixes of tours, games and rows, and the colours.

#include "client/community/people/CPeopleList.h"

#include "client/core/services/IIgnoredMembers.h"
#include "client/core/settings/IAppState.h"
#include "client/room/drawing/DrawResourceBitmap.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

constexpr int kIconSide = 16;
constexpr int kIconGap = 2;


} // namespace

// Fills the rest of a header with a line of underscores. With a text 30 wide, a "_" 6 wide and a
// row of 100, twelve are added, as 30 + 72 is the first width above 100.
std::string CPeopleList::PadHeader(std::string text, int rowWidth,
                                   const std::function<int(const std::string&)>& measure)
{
    // A font whose "_" has no width would never grow the text past the row.
    for (int added = 0; measure(text) <= rowWidth && added <= rowWidth; ++added)
        text += '_';
    return text;
}

// Replaces an ignored owner's name as GetRowText replaces a row's, so that it does not show up in
// a group's suffix instead.
std::string CPeopleList::OwnerName(const ZxMember& owner)
{
    return m_ignored.IsIgnored(owner.id(), owner.name()) ? m_site.LoadString(kStringIgnored)
                                                         : m_site.GetMemberName(owner);
}

// Expects the key of one of the two containers, which LookOf has checked: whatever is not the
// second container is taken for the room, and the place is then read without a null test.
std::string CPeopleList::HeaderText(uintptr_t key)
{
    const bool signedOn = m_site.IsSignedOn();
    const bool auditorium = m_app.IsRunning() && m_site.IsAuditorium();
    if (key == KeyOf(List1())) {
        if (!signedOn)
            return m_site.LoadString(kStringDisconnected);
        return m_site.LoadString(auditorium ? kStringAudience : kStringObserving);
    }
    ZxGroup* room = List0();
    // Shows 0 rather than a stale number while the application is not running or nobody is signed
    // on.
    const uint32_t count = m_app.IsRunning() && signedOn && room ? room->memberCount() : 0;
    std::string text;
    if (auditorium)
        text = "_" + m_site.LoadString(kStringStage);
    else if (isPrivatePlaceType(m_site.Place()->type()))
        text = m_site.LoadString(kStringChattingInPrivate);
    else
        text = m_site.LoadString(kStringChattingHere);
    // The number follows with nothing in between, so any space or bracket has to be part of the
    // string.
    return text + std::to_string(count);
}

// Works out a row's look without drawing, so text widths come in through measure. Headers return
// early; for the other rows the icon, suffix and colour depend on whether the key is a node, a
// group or a single member.
CPeopleList::RowLook CPeopleList::LookOf(const CIconListItem* item, int rowWidth,
                                         const std::function<int(const std::string&)>& measure)
{
    RowLook look;
    const uintptr_t key = item->key;
    if (key == KeyOf(List0()) || key == KeyOf(List1())) {
        look.header = true;
        look.text = HeaderText(key);
        // Only the second container's header while signed off stays unpadded.
        if (key == KeyOf(List0()) || m_site.IsSignedOn())
            look.text = PadHeader(look.text, rowWidth, measure);
        return look;
    }
    std::string suffix;
    std::string gameText;
    if (CPeopleNode* node = NodeOf(key)) {
        if (node == m_folder.get())
            look.icon = kBitmapFolder;
        else if (node->isContainer)
            look.icon = node->isGameTable ? kBitmapGameTable : kBitmapGroup;
        else if (!node->isTextOnly)
            look.icon = kBitmapMember;
    } else {
        auto* element = reinterpret_cast<ZxElement*>(key);
        ZxGroup* group = element->isContainer() ? element->asGroup() : nullptr;
        if (group) {
            const PeopleGroupKind kind = m_site.KindOf(*group);
            ZxMember* owner = group->owner();
            if (kind.tourOrGame && !kind.game) {
                look.icon = kBitmapGroup;
                if (owner)
                    suffix = " (" + OwnerName(*owner) + ")";
            } else if (kind.tourOrGame) {
                // A game with more than one seat slot counts as big whatever the view setting.
                // With one slot and the setting off, it gets the member icon and the text "(name's
                // Game)".
                const bool bigHeads = m_site.ViewBigHeads() || kind.seatSlots > 1;
                look.icon = bigHeads ? kBitmapGameTable : kBitmapMember;
                if (owner && bigHeads)
                    suffix = " (" + OwnerName(*owner) + ")";
                else if (owner)
                    gameText = "(" + m_site.GetMemberName(*owner) + "'s Game)";
            } else if (kind.row) {
                look.icon = kBitmapRow;
                // This is the head count that AddMember refreshes through RedrawMyRow.
                suffix = " (" + std::to_string(group->children().count()) + ")";
            } else {
                look.icon = kind.oneOnOne ? kBitmapPair : kBitmapMember;
            }
            ZxMember* self = LocalMember();
            const bool holdsLocal = self && self->isWithin(group);
            // While the group is closed the member's own row is not listed, so the group's row
            // carries the colour in its place.
            if (holdsLocal && !item->open)
                look.colour = m_site.OwnColour();
            look.holdsLocalRow = holdsLocal && kind.row;
        } else if (element->isMarkedMember()) {
            look.icon = kBitmapOwnMember;
            look.colour = m_site.OwnColour();
        } else {
            look.icon = kBitmapMember;
        }
    }
    // A small game's text replaces the row text completely, so it gets no suffix.
    look.text = gameText.empty() ? GetRowText(key) + suffix : gameText;
    look.ignored = IsIgnoredEntry(key);
    return look;
}

void CPeopleList::DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item)
{
    const RowLook look = LookOf(item, int(text.right - text.left), [dc](const std::string& s) {
        win::SIZE size{};
        win::GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &size);
        return int(size.cx);
    });
    if (look.header) {
        win::DrawText(dc, look.text.c_str(), int(look.text.size()), &text, 0);
        // Leaves the caller's rectangle with no width, as the row's text has already been drawn.
        text.left = text.right;
        return;
    }
    // Level 2 starts at the left edge and each further level is one icon width in. With text.left
    // 4 and level 3 the icon is at 20 and the text at 20 + 16 + 2 = 38.
    const int iconLeft = int(text.left) + (item->level - 2) * kIconSide;
    if (look.icon)
        DrawResourceBitmap(dc, look.icon, win::RECT{iconLeft, text.top + 1, iconLeft + kIconSide, text.bottom - 1});
    if (look.holdsLocalRow) {
        // RedrawMyRow paints into this rectangle later, so it is noted on each draw, before
        // text.left is changed below.
        myRowRect = text;
        myRowRect.left = list.GetMargin();
    }
    win::RECT rest{iconLeft + kIconSide + kIconGap, text.top, text.right, text.bottom};
    if (item->selected) {
        win::FillRect(dc, &rest, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
    } else if (look.colour) {
        win::SetTextColor(dc, *look.colour);
    }
    // Comes after the selection and own colours so that red wins over both.
    if (look.ignored)
        win::SetTextColor(dc, kIgnoredColour);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::DrawText(dc, look.text.c_str(), int(look.text.size()), &rest, win::DT_BOTTOM);
    text.left = text.right;
}

// Repaints just the row group that holds the local member, and only in an auditorium, since its
// text changes with each arrival. It uses the rectangle from the last DrawRow of that row.
void CPeopleList::RedrawMyRow()
{
    ZxMember* self = LocalMember();
    if (!m_site.IsAuditorium() || !self || !self->parent() || self->parent()->type() != kZxRowGroup ||
        !list.m_hWnd)
        return;
    CIconListItem* row = FindItem(KeyOf(self->parent()));
    if (!row)
        return;
    win::CDC* dc = list.GetDC();
    if (!dc)
        return;
    list.DrawItem(dc->m_hDC, myRowRect, row, row->selected != 0);
    // The early returns all come before the device context is obtained, so each one obtained is
    // released here.
    list.ReleaseDC(dc);
}

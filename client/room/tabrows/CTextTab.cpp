/*
 * Paints one text tab inside the rectangle its row has set, and places the tip of a hanging tab
 * above it. Draw works from two rectangles: fill, strip and outline follow a copy that grows while
 * the tab is active, but picture and label keep to the tab's own, so they stay still on selection.
 */
#include "client/room/tabrows/CTextTab.h"

#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "widgets/CNameBubble.h"
#include "widgets/StripLines.h"

namespace {

constexpr win::COLORREF kTabWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kTabBlack = win::RGB(0, 0, 0);

} // namespace

CTextTab::CTextTab(IRoomApp& app) : m_app(app) {}
CTextTab::~CTextTab() = default;

void CTextTab::GetTipPoint(win::CPoint& point) const
{
    if (orientation != 1) {
        CTabItem::GetTipPoint(point);
        return;
    }
    // Without a bubble the height counts as 0. With a 15-pixel line and a tab top of 2 the tip
    // starts at 2 - 15 - 1 = -14, above the row.
    const int bubbleHeight = m_app.GetNameBubble() ? CNameBubble::GetLineHeight() : 0;
    point = win::CPoint(rect.left + 1, rect.top - bubbleHeight - 1);
}

void CTextTab::Draw(win::CDC* dc, win::COLORREF normalColor, win::COLORREF activeColor,
                    win::COLORREF stripColor)
{
    const bool standing = orientation == 0;
    // The active tab is drawn larger, over its neighbours and the page line.
    win::CRect f = rect;
    if (active) {
        f.InflateRect(2, 2, 2, standing ? 1 : 2);
    }
    const win::CRect fill = standing ? win::CRect(f.left + 1, f.top + 1, f.right - 1, f.bottom)
                                     : win::CRect(f.left + 1, f.top, f.right - 1, f.bottom - 1);
    dc->FillSolidRect(&fill, active ? activeColor : normalColor);
    // The active tab gets no strip, so its face runs unbroken into the page line it covers.
    if (!active && stripColor != normalColor) {
        const win::CRect band = standing ? win::CRect(f.left, f.bottom - 3, f.right, f.bottom)
                                         : win::CRect(f.left, f.top, f.right, f.top + 3);
        dc->FillSolidRect(&band, stripColor);
    }

    const int l = f.left, t = f.top, r = f.right, b = f.bottom;
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    if (standing) {
        StrokePolyline(*dc, kTabWhite, {{l, b - 1}, {l, t + 2}, {l + 2, t}, {r - 1, t}});
        StrokePolyline(*dc, shadow, {{r - 1, t + 2}, {r - 1, b}});
        StrokePolyline(*dc, kTabBlack, {{r - 1, t + 1}, {r, t + 2}, {r, b}});
    } else {
        StrokePolyline(*dc, kTabWhite, {{l, t}, {l, b - 3}, {l + 2, b - 1}});
        StrokePolyline(*dc, shadow, {{r - 1, t}, {r - 1, b - 2}});
        StrokePolyline(*dc, shadow, {{l + 2, b - 2}, {r - 1, b - 2}});
        StrokePolyline(*dc, kTabBlack, {{r, t}, {r, b - 3}, {r - 2, b - 1}, {l + 1, b - 1}});
    }

    // The picture and the label stand by the tab's own rectangle, not the grown one.
    if (picture && (!attentionMode || attention) && enabled) {
        // Centres the picture in the 16-pixel box: one 12 wide starts 2 + 2 = 4 pixels from the
        // tab's left edge.
        const int x = rect.left + 2 + (kPictureBox - pictureWidth) / 2;
        const int pictureTop = rect.top + 2;
        const int y = pictureTop + ((rect.bottom - pictureHeight) - pictureTop) / 2;
        picture->Draw(*dc, win::RECT{x, y, x + pictureWidth, y + pictureHeight});
    }
    // The box stays reserved even while the picture is hidden, so the label does not jump when
    // attention changes. With an inset of 3 the sides take 5 + 5 = 10 pixels, which has to agree
    // with the margins in CZxTabRow::TabWidth.
    win::CRect text(rect.left + 2 + textInset + (picture ? kPictureBox : 0), rect.top + 2,
                    rect.right - 2 - textInset, rect.bottom - 1);
    const int oldMode = dc->SetBkMode(win::TRANSPARENT);
    constexpr win::UINT format = win::DT_LEFT | win::DT_TOP | win::DT_NOCLIP;
    if (!enabled || greyed) {
        // The white copy goes first, 1 pixel right and down, so that the shadow-coloured label
        // lies over it.
        win::CRect raised = text;
        raised.OffsetRect(1, 1);
        dc->SetTextColor(kTabWhite);
        dc->DrawText(label, &raised, format);
        dc->SetTextColor(shadow);
    } else {
        dc->SetTextColor(kTabBlack);
    }
    dc->DrawText(label, &text, format);
    dc->SetBkMode(oldMode);
}

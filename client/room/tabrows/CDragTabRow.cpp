/*
 * Builds a row of picture buttons and spacers laid edge to edge, and turns the pointer calls of
 * the base row into hot and pressed looks and menu commands. The base class hit-tests each mouse
 * message and hands over the item or null; hotButton, activeTab, pressing and tracking then carry
 * the state from hover to press to release. A change of a button's look is stored first and then
 * painted through RedrawButton. Removing or disabling a button clears the pointers to it, because
 * hotButton and activeTab refer to items that tabs owns.
 */
#include "client/room/tabrows/CDragTabRow.h"

#include "client/core/settings/IEditionSource.h"
#include "client/room/drawing/StretchThroughMemory.h"
#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabrows/CToolButton.h"
#include "client/room/tabrows/CToolButtonCmdUI.h"
#include "picture/CDib.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

CDragTabRow::CDragTabRow(IRoomApp& app) : CTabRowBase(app)
{
    linkCursorHandle = win::LoadCursor(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kLinkCursorId));
    if (!linkCursorHandle)
        linkCursorHandle = win::LoadCursor(nullptr, win::IDC_ARROW);
}

CDragTabRow::~CDragTabRow()
{
    win::DestroyCursor(linkCursorHandle);
    app.RemoveWindow(this);
}

win::BOOL CDragTabRow::Create(win::CWnd* parent)
{
    if (!CTabRowBase::Create(parent, 0))
        return FALSE;
    app.AddWindow(this);
    // Items belong in the row after this call: the height starts again from 0 here, so that the
    // first picture inserted sets it.
    itemHeight = 0;
    return TRUE;
}

CToolButton* CDragTabRow::FindButton(int mode, int key) const
{
    return dynamic_cast<CToolButton*>(FindItem(mode, key));
}

// Both callers pass a height above the current one, so inserting or resizing items lets the row
// grow but not shrink.
void CDragTabRow::RaiseItems(int height)
{
    itemHeight = height;
    for (const auto& item : tabs)
        item->rect.bottom = item->rect.top + itemHeight;
}

std::unique_ptr<CToolButton> CDragTabRow::NewItem(win::UINT commandId)
{
    if (FindTab(commandId) >= 0)
        return nullptr;
    auto item = std::make_unique<CToolButton>();
    item->row = this;
    item->commandId = commandId;
    // The index holds only if the item is appended before another one is made.
    item->index = GetTabCount();
    return item;
}

int CDragTabRow::NextItemX() const
{
    return tabs.empty() ? 0 : tabs.back()->rect.right;
}

int CDragTabRow::InsertTab(win::UINT commandId, win::UINT hotPictureId, win::UINT normalPictureId,
                           win::UINT disabledPictureId, win::UINT pressedPictureId)
{
    std::unique_ptr<CToolButton> button = NewItem(commandId);
    if (!button)
        return 0;
    button->hotPicture = LoadRowPicture(hotPictureId);
    button->normalPicture = LoadRowPicture(normalPictureId);
    button->pressedPicture = LoadRowPicture(pressedPictureId);
    // These three pictures are required; on failure the half-built button is freed and the row is
    // unchanged.
    if (!button->hotPicture || !button->normalPicture || !button->pressedPicture)
        return 0;
    button->disabledPicture = LoadRowPicture(disabledPictureId);
    button->hotPictureId = hotPictureId;
    button->normalPictureId = normalPictureId;
    // The id is kept as 0 when the picture did not load, so it always tells whether there is a
    // disabled picture.
    button->disabledPictureId = button->disabledPicture ? disabledPictureId : 0;
    button->pressedPictureId = pressedPictureId;
    LoadTipText(commandId, button->tipText);
    if (commandId == kLinkCommand && !app.Edition().GetEditionString(kLinkEditionString).empty())
        button->linkCursor = TRUE;
    // The new button is not in tabs yet, so RaiseItems does not reach it; it takes the raised
    // itemHeight in its own rectangle below. With the last item ending at 90, a picture of 30 by
    // 24 in a row 20 high raises the row to 24 and gets the rectangle (90, 0, 120, 24).
    if (button->hotPicture->GetHeight() > itemHeight)
        RaiseItems(button->hotPicture->GetHeight());
    const int x = NextItemX();
    button->rect = win::CRect(x, 0, x + button->hotPicture->GetWidth(), itemHeight);
    AddTabItem(std::move(button));
    if (m_hWnd)
        Invalidate();
    return 1;
}

int CDragTabRow::InsertSpacer(win::UINT commandId)
{
    std::unique_ptr<CToolButton> spacer = NewItem(commandId);
    if (!spacer)
        return 0;
    spacer->data = CToolButton::kSpacer;
    spacer->rect = win::CRect(NextItemX(), 0, NextItemX(), 0);
    AddTabItem(std::move(spacer));
    return 1;
}

void CDragTabRow::SetItemSize(int mode, int key, int width, int height)
{
    CTabItem* item = FindItem(mode, key);
    if (!item)
        return;
    if (height > itemHeight)
        RaiseItems(height);
    // A button keeps the width of its picture.
    auto* button = dynamic_cast<CToolButton*>(item);
    if ((!button || button->IsSpacer()) && width != item->rect.Width()) {
        // The difference moves the right edge and everything after it: a spacer going from 0 to
        // 120 wide pushes the later items 120 to the right, and their indexes stay the same.
        const int change = width - item->rect.Width();
        item->rect.right += change;
        OffsetTabsFrom(item->index + 1, change);
    }
    if (m_hWnd)
        Invalidate();
}

win::BOOL CDragTabRow::RemoveButton(win::UINT commandId)
{
    const int at = FindTab(commandId);
    // An unknown command gives -1 from FindTab, which GetTab answers with null.
    CTabItem* item = GetTab(at);
    if (!item)
        return FALSE;
    if (hotButton == item)
        hotButton = nullptr;
    if (activeTab == item)
        pressing = FALSE;
    // The followers move before the erase, while their positions in tabs still count the removed
    // item. With items at 0-20, 20-50 and 50-90, removing the second moves the third to 20-60 and
    // its index from 2 to 1. RemoveTabAt then frees the item and clears activeTab if it pointed
    // there.
    ShiftTabs(at + 1, item->rect.Width(), -1);
    RemoveTabAt(at);
    if (m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

void CDragTabRow::SetTabState(int mode, int key, win::UINT hotPictureId, win::UINT normalPictureId,
                              win::UINT disabledPictureId)
{
    CToolButton* button = FindButton(mode, key);
    // The hot picture's id alone decides whether anything changes: the same hot id with other
    // normal or disabled ids does nothing. The pressed picture and the rectangle keep their values
    // in any case.
    if (!button || button->IsSpacer() || button->hotPictureId == hotPictureId)
        return;
    std::unique_ptr<CDib> hot = LoadRowPicture(hotPictureId);
    if (!hot)
        return;
    button->hotPicture = std::move(hot);
    button->hotPictureId = hotPictureId;
    if (std::unique_ptr<CDib> normal = LoadRowPicture(normalPictureId)) {
        button->normalPicture = std::move(normal);
        button->normalPictureId = normalPictureId;
    }
    if (std::unique_ptr<CDib> disabled = LoadRowPicture(disabledPictureId)) {
        button->disabledPicture = std::move(disabled);
        button->disabledPictureId = disabledPictureId;
    }
    RedrawButton(button);
}

void CDragTabRow::SetButtonEnabled(int mode, int key, win::BOOL enable)
{
    CToolButton* button = FindButton(mode, key);
    // Any nonzero value becomes TRUE, so that the comparison with the stored state holds and a
    // repeated request repaints nothing.
    const win::BOOL on = enable ? TRUE : FALSE;
    if (!button || button->IsSpacer() || button->enabled == on)
        return;
    button->enabled = on;
    if (!on) {
        button->hot = FALSE;
        button->pressed = FALSE;
        // A disabled button is neither the hot one nor the one being pressed.
        if (hotButton == button)
            hotButton = nullptr;
        if (activeTab == button) {
            activeTab = nullptr;
            pressing = FALSE;
        }
    }
    RedrawButton(button);
}

void CDragTabRow::RedrawButton(CToolButton* button)
{
    if (!m_hWnd || !button)
        return;
    // No erase is asked for, since painting covers the background itself. UpdateWindow then paints
    // at once, so the button's state must be final before this call.
    InvalidateRect(&button->rect, FALSE);
    UpdateWindow();
}

void CDragTabRow::DropHotButton()
{
    if (!hotButton)
        return;
    CToolButton* former = hotButton;
    hotButton = nullptr;
    former->hot = FALSE;
    RedrawButton(former);
}

int CDragTabRow::GetRowHeight() const
{
    if (!m_hWnd || !(GetStyle() & win::WS_VISIBLE))
        return 0;
    win::CSize frame;
    // With items 24 high and a dialog frame of 3 on each side the row is 24 + 2 + 6 = 32 high.
    GetFrameSize(frame);
    // The two extra pixels hold the two bottom lines.
    return itemHeight + 2 + 2 * frame.cy;
}

int CDragTabRow::GetRowWidth() const
{
    if (!m_hWnd)
        return 0;
    win::CSize frame;
    GetFrameSize(frame);
    return (tabs.empty() ? 0 : tabs.back()->rect.right) + 2 * frame.cx;
}

win::BOOL CDragTabRow::ShowWindow(int command)
{
    if (command == win::SW_HIDE && (GetStyle() & win::WS_VISIBLE))
        DropHotButton();
    return CTabRowBase::ShowWindow(command);
}

void CDragTabRow::OnTabHover(CTabItem* item)
{
    auto* button = dynamic_cast<CToolButton*>(item);
    if (button && button->UsesLinkCursor())
        win::SetCursor(linkCursorHandle);
    // Moving within the same button skips this block, so it is not repainted at each mouse move.
    // Spacers and disabled buttons end the former hot state without becoming hot themselves.
    if (button != hotButton) {
        DropHotButton();
        if (button && button->enabled && !button->IsSpacer()) {
            button->hot = TRUE;
            hotButton = button;
            RedrawButton(button);
        }
    }
    if (!hotButton) {
        ShowTipFor(nullptr);
        // A press keeps the capture even when the pointer is off the buttons, because the release
        // must still reach this row.
        if (!pressing) {
            ReleaseRowCapture();
            tracking = FALSE;
        }
        return;
    }
    if (!pressing)
        ShowTipFor(hotButton);
    // With the capture the row also receives the moves outside its window, which is how it learns
    // that the pointer has left.
    if (win::GetCapture() != m_hWnd)
        SetCapture();
    tracking = TRUE;
}

void CDragTabRow::OnTabLButtonDown(CTabItem* item)
{
    auto* button = dynamic_cast<CToolButton*>(item);
    if (!button)
        return;
    if (hotButton != button)
        DropHotButton();
    if (!button->enabled || button->IsSpacer())
        return;
    button->hot = TRUE;
    button->pressed = TRUE;
    hotButton = button;
    RedrawButton(button);
    ShowTipFor(nullptr);
    // An ordinary button stops here and waits for OnTabLButtonUp; the rest of the method serves
    // buttons that act at the press.
    if (!(button->data & CToolButton::kCommandAtPress)) {
        activeTab = button;
        pressing = TRUE;
        tracking = TRUE;
        SetCapture();
        return;
    }
    activeTab = nullptr;
    pressing = FALSE;
    tracking = FALSE;
    // The capture and the press state are given up before the send, which does not return until
    // the handler is done. The id is copied because the handler may remove the button.
    ReleaseRowCapture();
    const win::UINT command = button->commandId;
    if (win::CFrameWnd* frame = GetOwnerFrame())
        frame->SendMessage(win::WM_COMMAND, command, 0);
    // The command's handler may have changed the row: the button is looked up again.
    hotButton = nullptr;
    if (CToolButton* still = FindButton(kByCommand, int(command))) {
        still->pressed = FALSE;
        still->hot = FALSE;
        RedrawButton(still);
    }
}

void CDragTabRow::OnTabLButtonUp(CTabItem* item)
{
    auto* button = dynamic_cast<CToolButton*>(item);
    auto* held = dynamic_cast<CToolButton*>(activeTab);
    // The held button comes up wherever the pointer was released, but its command is posted only
    // when the release is over that same button.
    if (held) {
        held->pressed = FALSE;
        RedrawButton(held);
        pressing = FALSE;
    }
    if (!button) {
        ReleaseRowCapture();
        tracking = FALSE;
    }
    // Cleared before the command goes out, so the press is over by the time its handler runs.
    activeTab = nullptr;
    if (button && button == held)
        if (win::CFrameWnd* frame = GetOwnerFrame())
            frame->PostMessage(win::WM_COMMAND, button->commandId, 0);
}

void CDragTabRow::DrawBackground(win::CDC* dc, const win::RECT& rect)
{
    win::CRect client;
    GetClientRect(&client);
    // The picture is stretched over the whole client area, not just the part being painted, so
    // partial paints line up with what is already on the screen. Without a picture, or when
    // drawing it fails, the plain base background is used.
    CDib* background = app.GetBackgroundPicture();
    if (!background || !DrawStretchedThroughMemory(*background, *dc, client))
        CTabRowBase::DrawBackground(dc, rect);
}

void CDragTabRow::UpdateItemStates(win::CFrameWnd* target, win::BOOL disableIfNoHandler)
{
    if (!(rowStyle & kUpdateCommands))
        return;
    // A hot button relies on the capture to notice the pointer leaving. Once another window has
    // taken it, the button would stay hot, so the hover is ended here.
    if (hotButton && win::GetCapture() != m_hWnd)
        CancelTracking();
    CToolButtonCmdUI state(*this);
    UpdateItemsWith(state, target, disableIfNoHandler);
}

void CDragTabRow::CancelTracking()
{
    DropHotButton();
    ShowTipFor(nullptr);
    tracking = FALSE;
    ReleaseRowCapture();
}

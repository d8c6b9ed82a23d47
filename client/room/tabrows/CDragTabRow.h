#pragma once
// The chat client's toolbar: a row of picture buttons, each standing for a menu command, and
// spacers that keep room for other child windows (the banner). A press and release on a button
// posts its command to the owner frame as a menu choice would; a button whose data has
// CToolButton::kCommandAtPress sends it at the press instead (its handler drops a menu under the
// button). The frame's command handlers enable and disable the buttons at idle time. The row
// follows the pointer with the capture from the first hover until the pointer leaves every
// enabled button, and during a press until the release.

#include "client/core/commands/CommandIds.h"
#include "client/room/tabrows/CTabRowBase.h"

#include <memory>

class CToolButton;

class CDragTabRow : public CTabRowBase
{
public:
    // Buttons of this command get the link cursor while the edition has a link (string 8).
    static constexpr win::UINT kLinkCommand = kCmdNetworkDownPage;
    static constexpr unsigned kLinkEditionString = 8;
    static constexpr win::UINT kLinkCursorId = 258;

    // Loads the link cursor: cursor 258 of the resource module, else the standard arrow. The
    // application outlives the row.
    explicit CDragTabRow(IRoomApp& app);
    ~CDragTabRow() override;

    using win::CWnd::Create;
    win::BOOL Create(win::CWnd* parent);
    // A button at the right end; 0 when the command has a button already or the hot, normal or
    // pressed picture does not load. disabledPictureId 0: the hot picture greyed.
    int InsertTab(win::UINT commandId, win::UINT hotPictureId, win::UINT normalPictureId,
                  win::UINT disabledPictureId, win::UINT pressedPictureId);
    // A spacer of no size at the right end; 0 when the command has an item already.
    int InsertSpacer(win::UINT commandId);
    // A taller item raises every item; a spacer of another width moves the items after it.
    void SetItemSize(int mode, int key, int width, int height);
    // The buttons to the right move left by its width; whether there was such a button.
    win::BOOL RemoveButton(win::UINT commandId);
    // Another look: with a new hot picture that loads, the other given pictures are replaced too.
    void SetTabState(int mode, int key, win::UINT hotPictureId, win::UINT normalPictureId,
                     win::UINT disabledPictureId);
    // Disabling also ends the button's hot and pressed states; spacers never change.
    void SetButtonEnabled(int mode, int key, win::BOOL enable);

    int GetRowHeight() const override;
    int GetRowWidth() const override;
    win::BOOL ShowWindow(int command) override;
    void OnTabLButtonDown(CTabItem* item) override;
    void OnTabLButtonUp(CTabItem* item) override;
    void OnTabHover(CTabItem* item) override;
    void DrawBackground(win::CDC* dc, const win::RECT& rect) override;
    void UpdateItemStates(win::CFrameWnd* target, win::BOOL disableIfNoHandler) override;
    void CancelTracking() override;

    int itemHeight = 0;
    CToolButton* hotButton = nullptr; // not owned
    win::BOOL pressing = FALSE;
    win::HCURSOR linkCursorHandle = nullptr;

private:
    // A new item of the command at the right end, or null when the command has one already.
    std::unique_ptr<CToolButton> NewItem(win::UINT commandId);
    // Where the next item starts: right after the last one, with no gap.
    int NextItemX() const;
    CToolButton* FindButton(int mode, int key) const;
    void RedrawButton(CToolButton* button);
    // Every item takes the row's item height.
    void RaiseItems(int height);
    void DropHotButton();
};

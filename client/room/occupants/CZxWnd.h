#pragma once
// The occupant window: the common kind of every small child window that occupies the room's view
// (avatars, empty seats, the promotion, the Tour Setup preview). It gives them one behaviour for
// the pointer: resting shows the window's name in the chat window's name bubble, pressing and
// moving the left button drags the window's outline and drops it through the window's own drop
// rules (CDragTracker), the right button opens the window's context menu, and StartBlink makes it
// blink. Drawing, the name, the drop rules and the menu's contents are the subclasses'.
//
// Occupant windows live on the heap and are ended only through Destroy, which deletes the object
// (at once, or when its open context menu closes); owners never delete them directly.

#include "client/room/occupants/CDragTracker.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <string>

class CDib;
class IOccupantSite;
class IRoomApp;

namespace win {
class CDC;
class CMenu;
} // namespace win

class CZxWnd : public win::CWnd
{
    DECLARE_DYNAMIC(CZxWnd)

public:
    // The blink timer's id.
    static constexpr win::UINT_PTR kBlinkTimer = 1;
    // The frame colour at construction: blue.
    static constexpr win::COLORREF kDefaultFrameColour = 0xFF0000;

    // Joins the application's window list and makes the drag tracker; the room around the window
    // answers through the site. Both outlive the window.
    CZxWnd(IOccupantSite& occupants, IRoomApp& app);
    // Releases a capture it holds and leaves the window list.
    ~CZxWnd() override;

    virtual CDib* GetPicture();
    virtual void Draw(win::CDC* dc, const win::RECT& rect);
    virtual void DrawHighlight(win::CDC* dc, const win::RECT& rect, bool on, win::COLORREF colour);
    virtual void SetFrameColour(win::COLORREF colour);
    virtual void SetFrameWidth(win::WORD width);
    // Makes the cursor field the current cursor.
    virtual void ApplyCursor();
    // Drops the window at a screen point; true when it moved.
    virtual bool PerformDrop(int screenX, int screenY);
    // Whether the window may be dropped at a screen point, and with which drop kind (0 to 3).
    virtual bool IsDropPoint(int screenX, int screenY, int& kind);
    virtual std::string GetName();
    // Lets the subclass enable, check, rename, add and remove items of the context menu.
    virtual void PrepareMenu(win::CMenu* menu, int screenX, int screenY);
    // Deletes the window, or, while its context menu is open, re-parents it to the chat window,
    // closes the menu and deletes it when the menu's tracking returns.
    virtual void Destroy();
    // While the context menu is open, re-parents the window to the chat window so that it survives
    // its parent.
    virtual void DetachWhileMenuOpen();
    // Draws the highlight on and off, count times on, one tick per period, then repaints.
    virtual void StartBlink(int count, win::UINT period);
    virtual bool IsMemberWnd();
    virtual bool IsPresenceWnd();
    virtual bool IsMyselfWnd();
    virtual bool IsGroupWnd();
    virtual bool IsTourWnd();

    void SetDraggable(bool on) { draggable = on; }
    // Ends a running drag, releases the name bubble's capture and hides the bubble when it shows
    // this window's name.
    void EndTracking();
    // Opens the context menu menuId at a client point; commands come back as WM_COMMAND.
    void ShowContextMenu(int x, int y, win::UINT flags);
    // A right click at the client point, as another window hands it on.
    void RightClickAt(win::CPoint point) { OnRButtonDown(0, point); }

    IOccupantSite& occupants;
    // The window list and the chat window's name bubble.
    IRoomApp& app;
    win::WORD frameWidth = 0;
    win::COLORREF frameColour = kDefaultFrameColour;
    bool selected = false;
    std::unique_ptr<CDragTracker> tracker;
    win::HCURSOR cursor = nullptr;
    bool draggable = false;
    win::UINT menuId = 0;
    win::HMENU openMenu = nullptr;
    bool bubbleShown = false;
    bool captured = false;
    int bubbleX = 0;
    int bubbleY = 0;
    bool destroyPending = false;
    win::UINT_PTR blinkTimer = 0;
    int blinkStep = 0;
    int blinkCount = 0;

protected:
    void OnPaint() override;
    void OnTimer(win::UINT_PTR id) override;
    void OnMouseMove(win::UINT flags, win::CPoint point) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnCancelMode() override;
    void OnKillFocus(win::CWnd* newWnd) override;

private:
    void ShowNameBubble();
    // Re-parents to the chat window; false when there is none.
    void MoveToChatWindow();
};

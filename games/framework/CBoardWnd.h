#pragma once
// The board window a game draws its table in: a child of the host's window that paints the
// background picture, the game's pictures and buttons and its labels through one off-screen
// bitmap, centres the board in a larger client area and scrolls it in a smaller one, turns the
// pointer into button hover, press and command, and passes input, timers and sizes to the game.
//
// The game owns the object (made with new, ended with SafeDestroy); the object outlives its
// window when the host destroys the window first.
//
// Split by concern: CBoardWnd.cpp (making, lists, closing), CBoardWndPaint.cpp,
// CBoardWndInput.cpp (pointer and cursors), CBoardWndScroll.cpp (size and scroll bars).

#include "platform/framework/CBitmap.h"
#include "platform/framework/CPalette.h"
#include "platform/framework/CWnd.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CGame;
class CBoardButton;
class CToggleButton;
class CBoardLabel;

class CBoardWnd : public win::CWnd
{
public:
    static constexpr win::UINT MM_MCINOTIFY = 0x3B9;
    static constexpr win::UINT_PTR kAnimationTimer = 1;
    static constexpr int kCursorSlots = 5;

    // boardRect: the window's place in its parent; its size is the board's.
    CBoardWnd(CGame* game, win::CWnd* parent, const win::RECT& boardRect, int backgroundId, bool resizable,
              bool popup);
    // The form with a window rectangle and a board rectangle: the window rectangle is the board's
    // place and size; the board rectangle is only kept.
    CBoardWnd(CGame* game, win::CWnd* parent, const win::RECT& windowRect, int backgroundId,
              const win::RECT& boardRect, bool resizable, bool popup);
    ~CBoardWnd() override;

    // Deletes the board, unless the game's popup menu is open (then the game is told it is
    // closing and deletes the board after the menu). Asked inside one of the board's own message
    // handlers, the deletion happens when that handler has returned.
    void SafeDestroy();

    CGame* Game() const { return m_game; }
    int BoardWidth() const { return m_boardRect.Width(); }
    int BoardHeight() const { return m_boardRect.Height(); }
    const win::CRect& GetBoardRect() const { return m_boardRect; }
    const win::CRect& GetSecondRect() const { return m_secondRect; }
    win::CRect GetViewRect() const { return m_view; }
    win::CPoint GetOrigin() const { return m_centring; }
    win::CPalette& Palette() { return m_palette; }
    win::HBITMAP Background() const { return win::HBITMAP(m_background); }
    bool IsClosingNow() const { return m_closing; }

    void InvalidateBoard();
    // A rectangle in board coordinates, invalidated without erasing.
    void InvalidateArea(const win::RECT& area);

    // ---- buttons (also pictures; the picture list owns them) ----
    void AddButton(CToggleButton* button);
    CToggleButton* FindButton(int commandId) const;
    void RemoveButton(int commandId);
    void ClearButtons();
    CToggleButton* ButtonAt(int x, int y) const;
    // An unusable button shows its disabled picture and passes no command.
    void DisableButton(int commandId);
    void EnableButton(int commandId);
    void RedrawButton(CBoardButton* button);
    // The later games' names for making a button unusable and usable again.
    void PressButton(int commandId) { DisableButton(commandId); }
    void HoverButton(int commandId) { EnableButton(commandId); }

    // ---- pictures (owned) ----
    void AddPicture(CBoardButton* picture);
    void RemovePicture(CBoardButton* picture);
    void ClearPictures();
    const std::vector<std::unique_ptr<CBoardButton>>& Pictures() const { return m_pictures; }

    // ---- labels (owned) ----
    void AddLabel(CBoardLabel* label);
    CBoardLabel* FindLabel(int id) const;
    void RemoveLabel(int id);
    void SetLabelText(int id, std::string text);
    void SetLabelColors(int id, win::COLORREF background, win::COLORREF text);
    void ClearLabels();
    // The same operations under the names the later games use.
    void AddPiece(CBoardLabel* label) { AddLabel(label); }
    void SetPieceImage(int id, std::string text) { SetLabelText(id, std::move(text)); }
    void MovePiece(int id, win::COLORREF background, win::COLORREF text) { SetLabelColors(id, background, text); }

    // ---- cursors ----
    void LoadModuleCursorAt(int slot, int resourceId);
    void LoadSystemCursorAt(int slot, win::LPCSTR id);
    void LoadCursorAt(int slot, int resourceId) { LoadModuleCursorAt(slot, resourceId); }
    void LoadIconAt(int slot, win::LPCSTR id) { LoadSystemCursorAt(slot, id); }
    void SetCursorByIndex(int slot);
    void LockCursor();
    void UnlockCursor() { m_cursorLocked = false; }
    win::HCURSOR CurrentCursor() const { return m_currentCursor; }

    // The background made again from its resource ("DIB", else a bitmap); the display's bits
    // per pixel, 0 when the resource is missing.
    int LoadBoardBitmap(int backgroundId);

    // Boards alive in the process (the plug-in cannot unload while one exists).
    static int LiveBoards();

protected:
    virtual void PaintArea(win::CDC* dc, win::CRect area);

    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
    void OnPaint() override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;
    void OnMouseMove(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnRButtonUp(win::UINT flags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnTimer(win::UINT_PTR id) override;
    void OnHScroll(win::UINT code, win::UINT pos, win::CWnd* bar) override;
    void OnVScroll(win::UINT code, win::UINT pos, win::CWnd* bar) override;
    win::BOOL OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* info) override;

private:
    struct Axis
    {
        int position = 0;
        int excess = 0;
        int maximum = 0;
        int page = 0;
    };

    void MakeWindow(win::CWnd* parent, int backgroundId);
    // True when the game is closing: the message is then ignored.
    bool Ignored();
    win::CPoint ToBoard(win::CPoint window) const;
    void SetUpScrollBar(bool horizontal, int client, int board);
    void Scroll(bool horizontal, win::UINT code, int thumb);
    // Traces where the board and the window stand on the screen when that changed since the last
    // paint: where a person (or a test driving the display) points at the board's squares.
    void TraceWhereShown();

    CGame* m_game;
    win::CRect m_boardRect;
    win::CRect m_secondRect;
    int m_backgroundId = 0;
    win::CBitmap m_background;
    int m_backgroundBits = 0;
    int m_displayBits = 0;
    win::CPalette m_palette;
    win::CRect m_view;
    win::CPoint m_centring;
    bool m_resizable;
    bool m_popup;
    bool m_closing = false;
    bool m_captured = false;
    std::vector<CToggleButton*> m_buttons;
    std::vector<std::unique_ptr<CBoardButton>> m_pictures;
    std::vector<std::unique_ptr<CBoardLabel>> m_labels;
    CToggleButton* m_hover = nullptr;
    CToggleButton* m_pressed = nullptr;
    std::array<win::HCURSOR, kCursorSlots> m_cursors{};
    win::HCURSOR m_currentCursor = nullptr;
    bool m_cursorLocked = false;
    Axis m_horizontal;
    Axis m_vertical;
    int m_handlerDepth = 0;
    bool m_deleteWhenIdle = false;
    std::string m_shownAt;
};

/*
 * Creates the board window, keeps the lists of what it shows, and decides when the object may be
 * deleted. Pictures and labels are owned by their lists, while the button list, the hover and the
 * press are bare pointers into the pictures and must be cleared before a picture goes. Each
 * message passes through WindowProc, which counts nested handlers so that SafeDestroy can put the
 * deletion off until the outermost one returns. Changes to single items invalidate their own
 * rectangle, and the painting follows later.
 */
#include "games/framework/CBoardWnd.h"

#include "games/framework/CBoardLabel.h"
#include "games/framework/CGame.h"
#include "games/framework/CSpriteStage.h"
#include "games/framework/CToggleButton.h"
#include "games/framework/DeviceBitmap.h"
#include "games/framework/ModulePalette.h"

#include <algorithm>

namespace {

int& LiveBoardCount()
{
    static int count = 0;
    return count;
}

} // namespace

int CBoardWnd::LiveBoards()
{
    return LiveBoardCount();
}

CBoardWnd::CBoardWnd(CGame* game, win::CWnd* parent, const win::RECT& boardRect, int backgroundId, bool resizable,
                     bool popup)
    : m_game(game), m_boardRect(boardRect), m_resizable(resizable), m_popup(popup)
{
    MakeWindow(parent, backgroundId);
}

CBoardWnd::CBoardWnd(CGame* game, win::CWnd* parent, const win::RECT& windowRect, int backgroundId,
                     const win::RECT& boardRect, bool resizable, bool popup)
    : m_game(game), m_boardRect(windowRect), m_secondRect(boardRect), m_resizable(resizable), m_popup(popup)
{
    MakeWindow(parent, backgroundId);
}

void CBoardWnd::MakeWindow(win::CWnd* parent, int backgroundId)
{
    // Both constructors come through here, so this matches the one decrement in the destructor.
    ++LiveBoardCount();
    const win::LPCSTR cls =
        win::AfxRegisterWndClass(win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW,
                                 win::LoadCursor(nullptr, win::IDC_ARROW),
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
    // Without a class no window is made, but the object still exists with a null m_hWnd, which
    // InvalidateArea and the destructor check for.
    if (cls)
        CreateEx(win::WS_EX_TOOLWINDOW, cls, "GameBoard", win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN,
                 m_boardRect.left, m_boardRect.top, m_boardRect.Width(), m_boardRect.Height(),
                 parent ? parent->GetSafeHwnd() : nullptr, nullptr);
    CreateModulePalette(m_palette);
    m_displayBits = LoadBoardBitmap(backgroundId);
    // Told last, when the window, palette and background have been set up.
    if (m_game)
        m_game->Sprites().SetBoard(this);
}

CBoardWnd::~CBoardWnd()
{
    if (m_game) {
        m_game->Sprites().BoardGone(this);
        // A game that already points to another board keeps it.
        if (m_game->Board() == this)
            m_game->SetBoard(nullptr);
        // The put-off deletion is done: the game is no longer closing.
        m_game->ClearClosing();
    }
    // The bare pointers go before m_pictures deletes the buttons they point to, and the lists are
    // empty before DestroyWindow sends its messages back through WindowProc.
    m_buttons.clear();
    m_hover = m_pressed = nullptr;
    m_pictures.clear();
    m_labels.clear();
    if (m_hWnd && win::IsWindow(m_hWnd))
        DestroyWindow();
    --LiveBoardCount();
}

int CBoardWnd::LoadBoardBitmap(int backgroundId)
{
    m_backgroundId = backgroundId;
    // The old bitmap is released first because the same m_background object receives the new one.
    m_background.DeleteObject();
    m_backgroundBits = MakeDeviceBitmap(m_background, backgroundId, this);
    return m_backgroundBits;
}

win::LRESULT CBoardWnd::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // A count and not a flag, since a handler can cause another message to arrive: an inner call
    // going from 2 to 1 must leave the object alive for the outer one.
    ++m_handlerDepth;
    // Everything the board does for its game (its handlers, the background it loads again at a
    // paint) uses the game's module; the caller's come back before a put-off deletion.
    win::LRESULT result;
    {
        const CGame::OwnResources own(m_game);
        if (message == MM_MCINOTIFY)
            result = Ignored() || !m_game ? 0 : m_game->OnMciNotify(wParam, lParam);
        else
            result = CWnd::WindowProc(message, wParam, lParam);
    }
    // A deletion asked for inside a handler (the game's popup menu call) waits until the
    // handler no longer touches the object.
    if (--m_handlerDepth == 0 && m_deleteWhenIdle) {
        m_deleteWhenIdle = false; // the destructor's own DestroyWindow comes through here again
        delete this;
    }
    // The object may be gone by now, so only the local result can be used here.
    return result;
}

void CBoardWnd::SafeDestroy()
{
    // The host has destroyed the window already; the stale handle is dropped so that nothing below
    // uses it.
    if (m_hWnd && !win::IsWindow(m_hWnd))
        Detach();
    // Tested before the depth: with the menu open, m_deleteWhenIdle stays unset, so the handler's
    // return does not delete a board the game still needs.
    if (m_game && m_game->IsMenuOpen()) {
        m_game->SetClosing();
        return;
    }
    if (m_handlerDepth > 0) {
        m_deleteWhenIdle = true;
        // From here on, handlers that ask Ignored do nothing while the outer ones unwind.
        m_closing = true;
        return;
    }
    delete this;
}

bool CBoardWnd::Ignored()
{
    // The answer sticks: once m_closing is set, nothing here sets it back.
    if (m_deleteWhenIdle || (m_game && m_game->IsClosing()))
        m_closing = true;
    return m_closing;
}

win::BOOL CBoardWnd::OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* info)
{
    if (CWnd::OnCmdMsg(id, code, extra, info))
        return TRUE;
    // The game's popup-menu commands reach its own table.
    return m_game && !Ignored() ? m_game->OnCmdMsg(id, code, extra, info) : FALSE;
}

void CBoardWnd::OnTimer(win::UINT_PTR)
{
    if (!Ignored() && m_game)
        m_game->OnTimer();
}

void CBoardWnd::InvalidateBoard()
{
    InvalidateArea(win::CRect(0, 0, BoardWidth(), BoardHeight()));
}

void CBoardWnd::InvalidateArea(const win::RECT& area)
{
    if (!m_hWnd)
        return;
    win::CRect r(area);
    // Board coordinates become client coordinates. With m_view.left 0 and m_centring.x 40, an area
    // from x 10 to 30 is invalidated from 50 to 70.
    r.OffsetRect(m_view.left + m_centring.x, m_view.top + m_centring.y);
    InvalidateRect(&r, FALSE);
}

// ---- buttons and pictures

void CBoardWnd::AddButton(CToggleButton* button)
{
    m_buttons.push_back(button);
    // Ownership passes to the picture list here; m_buttons only refers to the button.
    AddPicture(button);
}

CToggleButton* CBoardWnd::FindButton(int commandId) const
{
    for (CToggleButton* b : m_buttons)
        if (b->GetCommandId() == commandId)
            return b;
    return nullptr;
}

void CBoardWnd::RemoveButton(int commandId)
{
    CToggleButton* button = FindButton(commandId);
    if (!button)
        return;
    if (m_hover == button)
        m_hover = nullptr;
    if (m_pressed == button)
        m_pressed = nullptr;
    std::erase(m_buttons, button);
    // This deletes the button, so the pointer must not be used afterwards.
    RemovePicture(button);
}

void CBoardWnd::ClearButtons()
{
    // The buttons themselves stay alive in m_pictures; they only stop being found by command or by
    // position.
    m_hover = m_pressed = nullptr;
    m_buttons.clear();
}

CToggleButton* CBoardWnd::ButtonAt(int x, int y) const
{
    // Where buttons overlap, the one added first wins. PtInRect leaves out the right and bottom
    // edges, so a button from 10 to 30 takes x 10 but not x 30.
    for (CToggleButton* b : m_buttons)
        if (b->Rect().PtInRect(win::POINT{x, y}))
            return b;
    return nullptr;
}

void CBoardWnd::DisableButton(int commandId)
{
    if (CToggleButton* b = FindButton(commandId)) {
        // A press already begun on the button is forgotten.
        if (m_pressed == b)
            m_pressed = nullptr;
        b->SetDisabled(true);
    }
}

void CBoardWnd::EnableButton(int commandId)
{
    if (CToggleButton* b = FindButton(commandId); b && b->IsDisabled()) {
        b->SetDisabled(false);
        // The pointer may be resting on the button already, so the hover is given at once without
        // waiting for a mouse move.
        if (m_hover == b)
            b->Hover(true);
    }
}

void CBoardWnd::RedrawButton(CBoardButton* button)
{
    InvalidateArea(button->Rect());
}

void CBoardWnd::AddPicture(CBoardButton* picture)
{
    // The board deletes the picture later, so it must come from new and be added only once.
    m_pictures.emplace_back(picture);
    InvalidateArea(picture->Rect());
}

void CBoardWnd::RemovePicture(CBoardButton* picture)
{
    // Compares addresses only, so null or a picture not in the list is never dereferenced.
    auto it = std::find_if(m_pictures.begin(), m_pictures.end(), [&](auto& p) { return p.get() == picture; });
    if (it == m_pictures.end())
        return;
    if (m_hover == picture)
        m_hover = nullptr;
    if (m_pressed == picture)
        m_pressed = nullptr;
    std::erase(m_buttons, picture);
    // Must come before the erase, which deletes the picture and its rectangle.
    InvalidateArea(picture->Rect());
    m_pictures.erase(it);
}

void CBoardWnd::ClearPictures()
{
    // The buttons are pictures too: none may stay clickable once deleted.
    ClearButtons();
    m_pictures.clear();
}

// ---- labels

void CBoardWnd::AddLabel(CBoardLabel* label)
{
    m_labels.emplace_back(label);
    InvalidateArea(label->Rect());
}

CBoardLabel* CBoardWnd::FindLabel(int id) const
{
    for (auto& l : m_labels)
        if (l->GetId() == id)
            return l.get();
    return nullptr;
}

void CBoardWnd::RemoveLabel(int id)
{
    // Ids are not checked when labels are added; with duplicates, the first one added is found and
    // removed, and the others stay.
    auto it = std::find_if(m_labels.begin(), m_labels.end(), [&](auto& l) { return l->GetId() == id; });
    if (it == m_labels.end())
        return;
    InvalidateArea((*it)->Rect());
    m_labels.erase(it);
}

void CBoardWnd::SetLabelText(int id, std::string text)
{
    // An unknown id is passed over silently.
    if (CBoardLabel* l = FindLabel(id)) {
        l->SetText(std::move(text));
        InvalidateArea(l->Rect());
    }
}

void CBoardWnd::SetLabelColors(int id, win::COLORREF background, win::COLORREF text)
{
    if (CBoardLabel* l = FindLabel(id)) {
        l->SetColors(background, text);
        InvalidateArea(l->Rect());
    }
}

void CBoardWnd::ClearLabels()
{
    // Unlike RemoveLabel this invalidates nothing, so a caller that wants the texts gone from the
    // screen at once also calls InvalidateBoard.
    m_labels.clear();
}

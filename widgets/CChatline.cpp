/*
 * Makes a page's edit control the chat input and runs the edit commands by sending it the standard
 * edit messages. Commands come from the message map or through OnEditCommand, and both ways end in
 * the same handlers. Handlers that can change the text then notify the parent window. Attach has
 * to come first, since it supplies both the owner and the window that the handlers work on.
 */
#include "widgets/CChatline.h"

#include "platform/base/Trace.h"
#include "platform/controls/Controls.h"
#include "platform/resources/Resources.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/IWidgetHost.h"
#include "widgets/PendingKeyChar.h"

CChatline::CChatline() : CChatline(WidgetHost()) {}

CChatline::~CChatline()
{
    if (menu)
        win::DestroyMenu(menu);
    menu = nullptr;
}

bool CChatline::Attach(win::CWnd& page, IChatlineOwner& owner)
{
    // The owner is kept as a plain pointer and must stay valid while the control can get commands
    // or lose the focus. It is set even when the edit control is not found.
    m_owner = &owner;
    win::HWND edit = win::GetDlgItem(page.m_hWnd, kControlId);
    return edit && SubclassWindow(edit);
}

bool CChatline::HasSelection()
{
    win::DWORD start = 0, end = 0;
    // The control writes both ends of the selection. Equal ends, such as 3 and 3, are just the
    // caret; 3 and 7 are four selected characters.
    SendMessage(win::EM_GETSEL, win::WPARAM(&start), win::LPARAM(&end));
    return start != end;
}

win::UINT CChatline::CanEditCommand(win::UINT command)
{
    switch (command) {
    case kClearAllCommand:
        // Clear All depends on the page's text, not on the selection, and cannot run before an
        // owner is attached.
        return m_owner && m_owner->HasPageText() ? command : 0;
    case kCopyCommand:
    case kCutCommand:
        return HasSelection() ? command : 0;
    case kPasteCommand:
        // Paste is offered without a look at the clipboard; when that holds no text, WM_PASTE
        // changes nothing.
        return command;
    case kUndoCommand:
        return SendMessage(win::EM_CANUNDO) ? command : 0;
    default:
        return 0;
    }
}

void CChatline::OnEditCommand(win::UINT command)
{
    switch (command) {
    case kUndoCommand:
        OnUndo();
        break;
    case kCutCommand:
        OnCut();
        break;
    case kCopyCommand:
        OnCopy();
        break;
    case kPasteCommand:
        OnPaste();
        break;
    case kSelectAllCommand:
        OnSelectAll();
        break;
    case kClearAllCommand:
        OnClearAll();
        break;
    default:
        break;
    }
}

void CChatline::TellPageChanged()
{
    // This has the form of an edit control's own notification: the control id in the low word,
    // EN_CHANGE in the high word, the window as lParam. SendMessage returns only after the page
    // has handled it.
    if (win::HWND page = win::GetParent(m_hWnd))
        win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(kControlId, win::EN_CHANGE),
                         win::LPARAM(m_hWnd));
}

void CChatline::OnUndo()
{
    SendMessage(win::EM_UNDO);
    TellPageChanged();
}

void CChatline::OnCut()
{
    SendMessage(win::WM_CUT);
    TellPageChanged();
}

void CChatline::OnCopy()
{
    // Copying leaves the text as it is, so the page is not told.
    SendMessage(win::WM_COPY);
}

void CChatline::OnPaste()
{
    SendMessage(win::WM_PASTE);
    TellPageChanged();
}

void CChatline::OnSelectAll()
{
    SendMessage(win::EM_SETSEL, 0, -1);
}

void CChatline::OnClearAll()
{
    // WM_CLEAR deletes only the selection, so the whole text, 0 to -1, is selected first.
    SendMessage(win::EM_SETSEL, 0, -1);
    SendMessage(win::WM_CLEAR);
    TellPageChanged();
}

void CChatline::OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags)
{
    // The high bit tells that the key is down; the low bit is only its toggle state.
    const bool control = (win::GetKeyState(win::VK_CONTROL) & 0x8000) != 0;
    if (control && key == 'I') {
        m_host.ShowNewImWindow();
        RemovePendingControlChar(m_hWnd, key);
        return;
    }
    win::CWnd::OnKeyDown(key, repeat, flags);
}

void CChatline::OnSetFocus(win::CWnd* previous)
{
    win::OutputDebugString("CChatline::OnSetFocus\n");
    win::CWnd::OnSetFocus(previous);
}

void CChatline::OnKillFocus(win::CWnd* next)
{
    win::OutputDebugString("CChatline::OnKillFocus\n");
    // The control finishes its own focus handling before the owner is told.
    win::CWnd::OnKillFocus(next);
    if (m_owner)
        m_owner->OnChatlineFocusLost();
}

void CChatline::OnRButtonDown(win::UINT /*flags*/, win::CPoint point)
{
    // TrackPopupMenu runs its own message loop, so another click can arrive here while the menu is
    // open. The held handle marks that time.
    if (menu)
        return;
    win::HMENU loaded = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kEditMenuId));
    if (!loaded)
        return;
    menu = loaded;
    // A menu resource loads as a menu bar, while TrackPopupMenu needs the popup inside it.
    // Destroying the bar later destroys the popup too.
    win::HMENU popup = win::GetSubMenu(menu, 0);
    const auto enable = [popup](win::UINT id, bool on) {
        win::EnableMenuItem(popup, id, win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
    };
    // The menu is loaded afresh for each click, so these states need setting only once. Paste and
    // Select All keep the state the resource gives them.
    const bool selection = HasSelection();
    enable(kUndoCommand, SendMessage(win::EM_CANUNDO) != 0);
    enable(kCutCommand, selection);
    enable(kCopyCommand, selection);
    enable(kClearAllCommand, m_owner && m_owner->HasPageText());
    win::POINT at = point;
    // The click comes in client coordinates, but TrackPopupMenu expects screen coordinates.
    ClientToScreen(&at);
    // The chosen item comes back to this window as WM_COMMAND and reaches its handler through the
    // message map.
    win::TrackPopupMenu(popup, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    if (menu)
        win::DestroyMenu(menu);
    menu = nullptr;
}

const win::MessageMap* CChatline::GetMessageMap() const
{
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {
                                         win::MapCommand(kUndoCommand, &CChatline::OnUndo),
                                         win::MapCommand(kCutCommand, &CChatline::OnCut),
                                         win::MapCommand(kCopyCommand, &CChatline::OnCopy),
                                         win::MapCommand(kPasteCommand, &CChatline::OnPaste),
                                         win::MapCommand(kSelectAllCommand, &CChatline::OnSelectAll),
                                         win::MapCommand(kClearAllCommand, &CChatline::OnClearAll),
                                     });
    return &map;
}

// Every change of the edit control's text, with the one-level undo the platform keeps: typing
// runs join into one step, and undoing a step turns it into its own reverse.

#include "platform/controls/EditState.h"

namespace win::controls::edit {
namespace {

// Typing that continues the open run joins it: characters added at its end, or Backspace
// taking back from its end.
bool JoinTyping(EditState& s, size_t start, size_t end, const std::string& text)
{
    Undo& u = s.undo;
    if (!u.can || !u.typing)
        return false;
    size_t runEnd = u.at + u.inserted.size();
    if (!text.empty() && start == end && start == runEnd) {
        u.inserted += text;
        return true;
    }
    if (text.empty() && end == runEnd && start < end) {
        if (start >= u.at) {
            u.inserted.erase(start - u.at);
        } else {
            u.removed.insert(0, s.text, start, u.at - start);
            u.inserted.clear();
            u.at = start;
        }
        return true;
    }
    return false;
}

void Notify(HWND hwnd, EditState& s)
{
    s.modified = true;
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
    Relayout(hwnd, s);
    PlaceCaret(hwnd, s);
    UpdateScrollBars(hwnd, s);
    controls::Notify(hwnd, EN_UPDATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    controls::Notify(hwnd, EN_CHANGE);
}

} // namespace

void ForgetUndo(EditState& s)
{
    s.undo = Undo{};
}

void Change(HWND hwnd, EditState& s, size_t start, size_t end, const std::string& text, UndoMode mode)
{
    if (mode == UndoMode::Forget) {
        ForgetUndo(s);
    } else if (mode == UndoMode::Record || !JoinTyping(s, start, end, text)) {
        s.undo = Undo{true, start, s.text.substr(start, end - start), text, mode == UndoMode::Typing};
    }
    s.text.replace(start, end - start, text);
    s.anchor = s.caret = start + text.size();
    s.goalX = -1;
    Notify(hwnd, s);
}

bool UndoLast(HWND hwnd, EditState& s)
{
    if (!s.undo.can)
        return false;
    Undo u = s.undo;
    s.undo = Undo{true, u.at, u.inserted, u.removed, false};
    s.text.replace(u.at, u.inserted.size(), u.removed);
    // What came back is selected, as after the platform's undo.
    s.anchor = u.at;
    s.caret = u.at + u.removed.size();
    s.goalX = -1;
    Notify(hwnd, s);
    return true;
}

} // namespace win::controls::edit

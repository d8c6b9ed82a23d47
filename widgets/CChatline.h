#pragma once
// The chat input of an input page: the page's edit control 1105, subclassed. Control+I opens a
// new instant message instead of typing; the right button opens the Edit menu; losing the focus
// ends the typing notice; the edit commands run on the control and then tell the page that the
// text changed, so the text limit and the typing notice follow.

#include "platform/framework/CWnd.h"
#include "platform/framework/StandardIds.h"

#include <string>

class IWidgetHost;

// What the chat input asks of its page.
class IChatlineOwner
{
public:
    virtual ~IChatlineOwner() = default;
    // The page's exchanged text is not empty.
    virtual bool HasPageText() = 0;
    // The chat input lost the focus (the page withdraws a typing notice).
    virtual void OnChatlineFocusLost() = 0;
};

class CChatline : public win::CWnd
{
public:
    // Edit commands of menu 254 and the main menu.
    static constexpr win::UINT kClearAllCommand = win::ID_EDIT_CLEAR_ALL;
    static constexpr win::UINT kCopyCommand = win::ID_EDIT_COPY;
    static constexpr win::UINT kCutCommand = win::ID_EDIT_CUT;
    static constexpr win::UINT kPasteCommand = win::ID_EDIT_PASTE;
    static constexpr win::UINT kSelectAllCommand = win::ID_EDIT_SELECT_ALL;
    static constexpr win::UINT kUndoCommand = win::ID_EDIT_UNDO;
    static constexpr win::UINT kEditMenuId = 254;
    static constexpr int kControlId = 1105;

    // The host, which outlives the control, serves it; without one, the host the process-wide
    // link answers with.
    explicit CChatline(IWidgetHost& host) : m_host(host) {}
    CChatline();
    // Destroys a menu still held.
    ~CChatline() override;

    // Subclasses the page's edit control 1105.
    bool Attach(win::CWnd& page, IChatlineOwner& owner);

    // The command when it can run now, else 0.
    win::UINT CanEditCommand(win::UINT command);
    // Runs an edit command of the page's routing (others are ignored).
    void OnEditCommand(win::UINT command);

    // The Edit menu while it is open, else null.
    win::HMENU PopupMenu() const { return menu; }

    void OnUndo();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnSelectAll();
    void OnClearAll();

    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags) override;
    void OnSetFocus(win::CWnd* previous) override;
    void OnKillFocus(win::CWnd* next) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;

private:
    IWidgetHost& m_host;

    bool HasSelection();
    // WM_COMMAND with EN_CHANGE for 1105 to the page.
    void TellPageChanged();

    win::HMENU menu = nullptr;
    IChatlineOwner* m_owner = nullptr;
};

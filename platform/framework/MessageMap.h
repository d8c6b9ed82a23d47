#pragma once
// The per-class table of a command target: private window messages, thread messages, command
// ids (with their notification code) and command-UI updates, each bound to a member function.
// A class answers its table from GetMessageMap and chains to its base class's table:
//
//   const MessageMap* CChatWnd::GetMessageMap() const
//   {
//       static const MessageMap map(CFrameWnd::GetMessageMap(), {
//           MapMessage(0x501, &CChatWnd::OnPostedMessageBox),
//           MapCommand(32861, &CChatWnd::OnFlipHorizontal),
//           MapUpdateCommandUI(32779, &CChatWnd::OnUpdateShowAvatars),
//       });
//       return &map;
//   }
//
// Look-ups search the class's own entries first, then its base's, so a derived class overrides
// an entry of its base by naming the same message or id.

#include "platform/base/WinTypes.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace win {

class CCmdTarget;
class CCmdUI;
struct NMHDR;

struct MessageMapEntry
{
    enum class Kind
    {
        Message,         // a window message: LRESULT handler(wParam, lParam)
        ThreadMessage,   // a message posted to a thread (no window): handler(wParam, lParam)
        Command,         // WM_COMMAND for ids firstId..lastId with this notification code
        UpdateCommandUI, // the command-UI update of ids firstId..lastId
        Notify,          // WM_NOTIFY from controls firstId..lastId with this notification code
    };

    Kind kind = Kind::Message;
    UINT message = 0;
    UINT code = 0; // Command: 0 for menus, accelerators and button clicks
    UINT firstId = 0;
    UINT lastId = 0;
    std::function<LRESULT(CCmdTarget&, WPARAM, LPARAM)> onMessage;
    std::function<void(CCmdTarget&, UINT id)> onCommand;
    std::function<void(CCmdTarget&, CCmdUI*)> onUpdate;
    std::function<void(CCmdTarget&, UINT id, NMHDR*, LRESULT*)> onNotify;
};

class MessageMap
{
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries);

    const MessageMap* base() const { return m_base; }
    const MessageMapEntry* findMessage(UINT message) const;
    const MessageMapEntry* findThreadMessage(UINT message) const;
    const MessageMapEntry* findCommand(UINT id, UINT code) const;
    const MessageMapEntry* findUpdate(UINT id) const;
    const MessageMapEntry* findNotify(UINT id, UINT code) const;

private:
    template <typename Match> const MessageMapEntry* find(Match match) const;

    const MessageMap* m_base;
    std::vector<MessageMapEntry> m_entries;
};

// ---- Table entries ----------------------------------------------------------------------------

template <class T> MessageMapEntry MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::Message;
    e.message = message;
    e.onMessage = [handler](CCmdTarget& t, WPARAM w, LPARAM l) {
        return (static_cast<T&>(t).*handler)(w, l);
    };
    return e;
}

// A handler without a result answers 0.
template <class T> MessageMapEntry MapMessage(UINT message, void (T::*handler)(WPARAM, LPARAM))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::Message;
    e.message = message;
    e.onMessage = [handler](CCmdTarget& t, WPARAM w, LPARAM l) {
        (static_cast<T&>(t).*handler)(w, l);
        return LRESULT(0);
    };
    return e;
}

template <class T> MessageMapEntry MapThreadMessage(UINT message, void (T::*handler)(WPARAM, LPARAM))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::ThreadMessage;
    e.message = message;
    e.onMessage = [handler](CCmdTarget& t, WPARAM w, LPARAM l) {
        (static_cast<T&>(t).*handler)(w, l);
        return LRESULT(0);
    };
    return e;
}

template <class T> MessageMapEntry MapCommand(UINT id, void (T::*handler)())
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::Command;
    e.firstId = e.lastId = id;
    e.onCommand = [handler](CCmdTarget& t, UINT) { (static_cast<T&>(t).*handler)(); };
    return e;
}

template <class T> MessageMapEntry MapCommandRange(UINT firstId, UINT lastId, void (T::*handler)(UINT id))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::Command;
    e.firstId = firstId;
    e.lastId = lastId;
    e.onCommand = [handler](CCmdTarget& t, UINT id) { (static_cast<T&>(t).*handler)(id); };
    return e;
}

// A control's notification (the high word of WM_COMMAND's wParam), such as a button's click (0)
// or an edit control's change.
template <class T> MessageMapEntry MapControl(UINT code, UINT id, void (T::*handler)())
{
    MessageMapEntry e = MapCommand(id, handler);
    e.code = code;
    return e;
}

template <class T> MessageMapEntry MapUpdateCommandUI(UINT id, void (T::*handler)(CCmdUI*))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::UpdateCommandUI;
    e.firstId = e.lastId = id;
    e.onUpdate = [handler](CCmdTarget& t, CCmdUI* ui) { (static_cast<T&>(t).*handler)(ui); };
    return e;
}

template <class T>
MessageMapEntry MapUpdateCommandUIRange(UINT firstId, UINT lastId, void (T::*handler)(CCmdUI*))
{
    MessageMapEntry e = MapUpdateCommandUI(firstId, handler);
    e.lastId = lastId;
    return e;
}

// WM_NOTIFY from the control id with this code; *pResult is the message's answer (0 unless set).
template <class T> MessageMapEntry MapNotify(UINT code, UINT id, void (T::*handler)(NMHDR*, LRESULT*))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::Notify;
    e.code = code;
    e.firstId = e.lastId = id;
    e.onNotify = [handler](CCmdTarget& t, UINT, NMHDR* nm, LRESULT* result) {
        (static_cast<T&>(t).*handler)(nm, result);
    };
    return e;
}

template <class T>
MessageMapEntry MapNotifyRange(UINT code, UINT firstId, UINT lastId,
                               void (T::*handler)(UINT id, NMHDR*, LRESULT*))
{
    MessageMapEntry e;
    e.kind = MessageMapEntry::Kind::Notify;
    e.code = code;
    e.firstId = firstId;
    e.lastId = lastId;
    e.onNotify = [handler](CCmdTarget& t, UINT id, NMHDR* nm, LRESULT* result) {
        (static_cast<T&>(t).*handler)(id, nm, result);
    };
    return e;
}

} // namespace win

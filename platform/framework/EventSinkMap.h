#pragma once
// The table through which a window hosting controls receives their events: each entry names a
// control id and an event's dispatch id, and binds a member function of the host that gets the
// event's arguments as the control raised them (DISPPARAMS order, the last argument first; a
// cancel flag arrives as VT_BOOL | VT_BYREF and the handler may set it). Events without an entry
// are ignored.
//
//   static const EventSinkMap map({
//       MapEvent(kBrowserId, DISPID_BEFORENAVIGATE2, &CBrowserView::OnBeforeNavigate2),
//   });

#include "platform/com/Com.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace win {

class CCmdTarget;

struct EventSinkEntry
{
    UINT controlId = 0;
    DISPID eventId = 0;
    std::function<void(CCmdTarget&, DISPPARAMS&)> handler;
};

class EventSinkMap
{
public:
    EventSinkMap(std::initializer_list<EventSinkEntry> entries) : m_entries(entries) {}

    const EventSinkEntry* find(UINT controlId, DISPID eventId) const
    {
        for (const EventSinkEntry& e : m_entries) {
            if (e.controlId == controlId && e.eventId == eventId)
                return &e;
        }
        return nullptr;
    }

private:
    std::vector<EventSinkEntry> m_entries;
};

template <class T> EventSinkEntry MapEvent(UINT controlId, DISPID eventId, void (T::*handler)(DISPPARAMS&))
{
    return {controlId, eventId, [handler](CCmdTarget& t, DISPPARAMS& args) { (static_cast<T&>(t).*handler)(args); }};
}

} // namespace win

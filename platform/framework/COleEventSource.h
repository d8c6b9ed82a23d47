#pragma once
// The standard event connection point of a control and the firing of its events by dispatch id:
// each advised client is an IDispatch of the control's event interface, and an event is an
// Invoke on each with the event's id.

#include "platform/com/ConnectionPoint.h"

#include <functional>
#include <vector>

namespace win {

class COleEventSource
{
public:
    // onAdvise runs after a client was advised (true) or unadvised (false).
    COleEventSource(IConnectionPointContainer& owner, REFIID eventIid, std::function<void(bool)> onAdvise);
    COleEventSource(const COleEventSource&) = delete;
    COleEventSource& operator=(const COleEventSource&) = delete;

    // Invokes the event on every client; args in declaration order (the clients see them in
    // DISPPARAMS order). The arguments stay the caller's.
    void FireEvent(DISPID id, std::vector<VARIANTARG> args);

    com::ConnectionPoint& EventPoint() { return m_point; }

private:
    class Point final : public com::ConnectionPoint
    {
    public:
        Point(IConnectionPointContainer& owner, REFIID iid, std::function<void(bool)> onAdvise)
            : ConnectionPoint(owner, iid), m_onAdvise(std::move(onAdvise))
        {
        }

    protected:
        void OnAdvise(bool advised) override
        {
            if (m_onAdvise)
                m_onAdvise(advised);
        }

    private:
        std::function<void(bool)> m_onAdvise;
    };

    Point m_point;
};

} // namespace win

#pragma once
// The base of an in-process control: IDispatch from the derived class's dispatch table, the
// standard event connection point, and further points the derived class adds. Every dispatch
// call runs with the control module's resources current and the caller's restored on return.
//
//     class CSampleCtrl final : public win::COleControl<CSampleCtrl>
//     {
//     public:
//         static const win::com::DispatchTable<CSampleCtrl> kDispatchTable;
//         CSampleCtrl() : COleControl(TheModule(), IID_DSampleEvents) {}
//     };

#include "platform/com/DispatchTable.h"
#include "platform/framework/COleControlModule.h"
#include "platform/framework/COleEventSource.h"

#include <vector>

namespace win {

template <typename Derived>
class COleControl : public com::DispatchObject<Derived, IConnectionPointContainer>, public COleEventSource
{
public:
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override
    {
        const ModuleResourceScope own(m_module);
        return com::DispatchObject<Derived, IConnectionPointContainer>::Invoke(id, riid, lcid, flags, params,
                                                                               result, exception, argError);
    }

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        std::vector<com::ConnectionPoint*> points{&EventPoint()};
        for (com::ConnectionPoint* more : MorePoints())
            points.push_back(more);
        for (com::ConnectionPoint* candidate : points) {
            if (candidate->iid() == riid)
                return candidate->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
        }
        return CONNECT_E_NOCONNECTION;
    }

protected:
    COleControl(COleControlModule& module, REFIID eventIid)
        : COleEventSource(*this, eventIid, [this](bool advised) { OnEventAdvise(advised); }), m_module(module)
    {
    }

    // The standard point's advise (true) or unadvise (false).
    virtual void OnEventAdvise(bool) {}
    // The points after the standard one, in the order they are looked up.
    virtual std::vector<com::ConnectionPoint*> MorePoints() { return {}; }

    COleControlModule& Module() { return m_module; }

private:
    COleControlModule& m_module;
};

} // namespace win

#pragma once
// An event sink for the browser control's tests: it records each event with its arguments read
// back as text, and answers the "before" events' cancel flag with a rule the test sets.

#include "platform/browser/Browser.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"

#include <functional>
#include <string>
#include <vector>

namespace win::test {

struct BrowserEvent
{
    DISPID id;
    std::vector<std::string> args; // in the caller's order; numbers as decimal text

    friend bool operator==(const BrowserEvent&, const BrowserEvent&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const BrowserEvent& e)
{
    out << e.id << "(";
    for (const std::string& a : e.args)
        out << "\"" << a << "\",";
    return out << ")";
}

class RecordingSink final : public com::ComObject<IDispatch>
{
public:
    // Answers whether the navigation to url (event 250 or 200) is cancelled.
    std::function<bool(DISPID id, const std::string& url)> cancel;
    std::vector<BrowserEvent> events;
    // False: the events are answered but not kept (a test of thousands of long addresses).
    bool record = true;

    // The events with one of these ids, in order.
    std::vector<BrowserEvent> Only(std::initializer_list<DISPID> ids) const
    {
        std::vector<BrowserEvent> kept;
        for (const BrowserEvent& e : events) {
            for (DISPID id : ids)
                if (e.id == id)
                    kept.push_back(e);
        }
        return kept;
    }
    bool Saw(DISPID id) const { return !Only({id}).empty(); }

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        BrowserEvent e{id, {}};
        VARIANT_BOOL* cancelFlag = nullptr;
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANT& v = params->rgvarg[i];
            if (v.vt == (VT_BOOL | VT_BYREF)) {
                cancelFlag = v.pboolVal;
                e.args.push_back(*v.pboolVal ? "cancel" : "go");
            } else if (auto text = com::TextOf(v)) {
                e.args.push_back(*text);
            } else if (auto number = com::LongOf(v)) {
                e.args.push_back(std::to_string(*number));
            } else {
                e.args.push_back("?");
            }
        }
        if (cancelFlag && cancel && cancel(id, e.args.front()))
            *cancelFlag = VARIANT_TRUE;
        if (record)
            events.push_back(std::move(e));
        return S_OK;
    }

protected:
    void* QueryMore(REFIID riid) override
    {
        return riid == DIID_DWebBrowserEvents2 ? static_cast<IDispatch*>(this) : nullptr;
    }
};

} // namespace win::test

#pragma once
// The tests' side of the sample game control: what its controls noted, read through a control of
// the test's own, and the host's Send that asks the control to ask something of the host.

#include "client/core/games/CGameHost.h"
#include "tests/client/core/HexText.h"
#include "tests/client/core/games/SampleGame.h"

#include <cstring>
#include <string>

namespace samplegame {

// What the module's controls noted since the last take ("" when nothing), joined by " | ".
inline std::string TakePluginLog()
{
    using namespace win;
    IDispatch* reader = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SampleGame, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&reader))))
        return "(no control)";
    std::u16string name(kTakeLogMethod, kTakeLogMethod + std::strlen(kTakeLogMethod));
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    reader->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    reader->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr, nullptr);
    std::string log = result.vt == VT_BSTR ? BstrToBytes(result.bstrVal) : "(no log)";
    VariantClear(&result);
    reader->Release();
    return log;
}

// The host's Send from member 5 "ann", whose Message names what the control asks in return.
inline void Ask(CGameHost& host, const std::string& what, uint32_t toId = 0, int16_t sendType = 0,
                const std::string& data = "")
{
    host.Send(5, "ann", 0, toId, sendType, what, data);
}

// How the control notes that Send.
inline std::string Asked(const std::string& what, uint32_t toId = 0, int16_t sendType = 0,
                         const std::string& data = "")
{
    return "Send(5, ann, 0, " + std::to_string(toId) + ", " + std::to_string(sendType) + ", " + what + ", " +
           coretest::HexText(data) + ")";
}

} // namespace samplegame

// The sample in-process server: registers itself and its game entry, serves one class.

#include "tests/platform/com/sample/SampleServer.h"

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ServerExports.h"

#include <algorithm>
#include <string>

namespace sample {
namespace {

using namespace win;

// The tick count lives in the window's own GWLP_USERDATA slot, so several tickers count
// independently without a global. Clients read it by sending kTickCount.
LRESULT TickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, GetWindowLongPtr(hwnd, GWLP_USERDATA) + 1);
        return 0;
    }
    if (message == kTickCount)
        return GetWindowLongPtr(hwnd, GWLP_USERDATA);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Calls by dispatch id reach the plain C++ methods through kDispatchTable, while clients that want
// events connect to m_events, found through FindConnectionPoint.
class CSampleGame final : public com::DispatchObject<CSampleGame, IConnectionPointContainer>
{
public:
    static const com::DispatchTable<CSampleGame> kDispatchTable;

    CSampleGame() : m_events(*this, IID_ISampleEvents) {}

    // Listing is not supported, but the out pointer is still cleared so that a caller ignoring the
    // error holds no stale pointer.
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        return com::FindConnectionPointIn({&m_events}, riid, point);
    }

    LONG Add(SHORT a, LONG b) { return a + b; }

    void Exchange(SHORT* s, LONG* l, bool* b)
    {
        *s = static_cast<SHORT>(*s + 1);
        *l = *l * 2;
        *b = !*b;
    }

    // The length comes from SysStringLen rather than a terminator, so data with embedded zeros is
    // copied whole.
    BSTR Echo(BSTR data) { return SysAllocStringLen(data, SysStringLen(data)); }

    void Reverse(BSTR* data)
    {
        // The units are copied out first because the reallocation replaces the very string they
        // are read from.
        std::u16string units(*data, SysStringLen(*data));
        std::reverse(units.begin(), units.end());
        SysReAllocStringLen(data, units.data(), static_cast<UINT>(units.size()));
    }

    BSTR Describe(LPCSTR text) { return BstrFromBytes("<" + std::string(text) + ">"); }

    HWND SwapWindow(HWND in, HWND* io)
    {
        HWND old = *io;
        *io = in;
        return old;
    }

    bool Negate(bool value) { return !value; }

    LONG Fire(LONG value)
    {
        // A sink counts as reached once OnNumber has been called on it; the HRESULT it returns is
        // not looked at.
        LONG reached = 0;
        m_events.ForEach<ISampleEvents>([&](ISampleEvents* sink) {
            sink->OnNumber(value);
            ++reached;
        });
        return reached;
    }

    void FireBytes(BSTR data)
    {
        m_events.ForEach<ISampleEvents>([&](ISampleEvents* sink) {
            // A new copy is made for each sink, so what one client does to the bytes is not seen
            // by the next.
            BSTR copy = SysAllocStringLen(data, SysStringLen(data));
            sink->OnBytes(&copy);
            SysFreeString(copy);
        });
    }

    // The product is computed as int and then cut to 16 bits: 20000 gives 40000, which comes back
    // as -25536.
    SHORT Twice(SHORT value) { return static_cast<SHORT>(value * 2); }

    BSTR GetClassID() { return BstrFromBytes(GuidToString(CLSID_SampleGame)); }

    HWND StartTicker(LONG periodMs)
    {
        WNDCLASS wc;
        wc.lpfnWndProc = TickerProc;
        wc.lpszClassName = kTickerClass;
        RegisterClass(&wc); // a second registration fails harmlessly
        HWND hwnd = CreateWindowEx(0, kTickerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // With no callback given, the timer posts WM_TIMER to the window, where TickerProc counts
        // it once the thread's message loop dispatches it. A failed creation returns null and
        // starts no timer.
        if (hwnd)
            SetTimer(hwnd, 1, static_cast<UINT>(periodMs), nullptr);
        return hwnd;
    }

private:
    com::ConnectionPoint m_events;
};

// Ties each method to the name and id callers use. A new method needs an id in the header's enum
// and a line here.
const com::DispatchTable<CSampleGame> CSampleGame::kDispatchTable{
    com::DispMethod<&CSampleGame::Add>("Add", kAdd),
    com::DispMethod<&CSampleGame::Exchange>("Exchange", kExchange),
    com::DispMethod<&CSampleGame::Echo>("Echo", kEcho),
    com::DispMethod<&CSampleGame::Reverse>("Reverse", kReverse),
    com::DispMethod<&CSampleGame::Describe>("Describe", kDescribe),
    com::DispMethod<&CSampleGame::SwapWindow>("SwapWindow", kSwapWindow),
    com::DispMethod<&CSampleGame::Negate>("Negate", kNegate),
    com::DispMethod<&CSampleGame::Fire>("Fire", kFire),
    com::DispMethod<&CSampleGame::FireBytes>("FireBytes", kFireBytes),
    com::DispMethod<&CSampleGame::Twice>("Twice", kTwice),
    com::DispMethod<&CSampleGame::GetClassID>("GetClassID", kGetClassID),
    com::DispMethod<&CSampleGame::StartTicker>("StartTicker", kStartTicker),
};

// Object creation, registration and unregistration all work from this one list, so they cannot
// disagree about the classes served.
const com::ServerClass kClasses[] = {
    {CLSID_SampleGame, kTypeName, kProgId, &com::GetFactoryOf<CSampleGame>},
};

} // namespace
} // namespace sample

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
{
    return win::com::ServerGetClassObject(sample::kClasses, clsid, riid, object);
}

ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()
{
    return win::com::ServerCanUnloadNow();
}

ZX_COM_EXPORT win::HRESULT DllRegisterServer()
{
    // The class record comes first: if it fails, the error is returned and no game entry is
    // written for a class that cannot be created.
    if (win::HRESULT hr = win::com::ServerRegister(sample::kClasses); win::FAILED(hr))
        return hr;
    win::com::WriteGameEntry(sample::kGameName, sample::CLSID_SampleGame);
    return win::S_OK;
}

ZX_COM_EXPORT win::HRESULT DllUnregisterServer()
{
    // The reverse order of registration: the game entry goes before the class record it refers to.
    win::com::RemoveGameEntry(sample::kGameName);
    return win::com::ServerUnregister(sample::kClasses);
}

// Creation by CLSID through the registry, driving the sample in-process server as the chat
// client drives a game control: register, find it under the games key, create it, bind method
// ids by name, invoke, advise, receive events, unadvise, release, unload, unregister.

#include "platform/com/Com.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/com/BuiltInClasses.h"
#include "platform/com/PluginFolder.h"
#include "platform/com/Registration.h"
#include "platform/com/ServerModule.h"
#include "platform/profile/Profile.h"
#include "tests/platform/com/SampleHost.h"
#include "tests/platform/com/TempHome.h"
#include "tests/platform/com/sample/SampleServer.h"
#include "tests/platform/com/VariantArgs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace win::com {
namespace {

// Makes an argument of any type that is passed as a pointer. The pointer members of a VARIANT
// share their storage, so setting byref serves each by-reference type. The variable pointed to
// must live until the call returns.
VARIANT Of(VARTYPE vt, void* byref)
{
    VARIANT v{};
    v.vt = vt;
    v.byref = byref;
    return v;
}
// Passes a handle as a pointer-sized integer, because VT_I4 would keep only its lower 32 bits.
VARIANT Window(HWND value)
{
    VARIANT v{};
    v.vt = VT_INT_PTR;
    v.intPtrVal = reinterpret_cast<LONG_PTR>(value);
    return v;
}

// Gives 262 bytes: each byte value once, then six more with zeros before and after some text. Code
// that stops at a zero or alters high bytes returns something else.
std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes + std::string("\0\0end\0", 6);
}

// Each test starts with the sample module registered. m_home is a member, so it is built before
// SetUp registers anything and destroyed after TearDown.
class CoCreateTest : public ::testing::Test
{
protected:
    // A failure here is fatal, so the test body is skipped when the module cannot be registered.
    void SetUp() override { ASSERT_EQ(RegisterServerModule(sample::kModuleName, false), S_OK); }

    // The control goes first, because a module with a live object is not unloaded. A test that
    // releases m_control itself must also set it to null or give it a new object, or it would be
    // released twice.
    void TearDown() override
    {
        if (m_control)
            m_control->Release();
        CoFreeUnusedLibraries();
    }

    // The caller owns the reference returned. Tests keep it in m_control so that TearDown releases
    // it even when an assertion ends the test early; a failed creation gives null.
    IDispatch* Create()
    {
        IDispatch* control = nullptr;
        EXPECT_EQ(CoCreateInstance(sample::CLSID_SampleGame, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(&control)),
                  S_OK);
        return control;
    }

    // args in DISPPARAMS order: the last argument first.
    static HRESULT Call(IDispatch* control, DISPID id, std::vector<VARIANT> args, VARIANT* result = nullptr)
    {
        // The parameters point into args, which is this function's own vector and so lives until
        // Invoke returns. No argument is named.
        DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        return control->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, result, nullptr,
                               nullptr);
    }

    // Advises a new host source on the control's event point; the source itself is released
    // right after, as the host does.
    DWORD Advise(IDispatch* control, IConnectionPoint** point)
    {
        // The container is needed only to find the point. The point's reference passes to the
        // caller, who has to release it after Unadvise.
        IConnectionPointContainer* container = nullptr;
        EXPECT_EQ(
            control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)),
            S_OK);
        EXPECT_EQ(container->FindConnectionPoint(sample::IID_ISampleEvents, point), S_OK);
        container->Release();
        // The source is given the fixture's records and m_sink; the tests expect m_sink to be set
        // once Advise has returned.
        auto* source = new testing::SampleSource(m_numbers, m_blocks, m_sinkDestroyed, m_sink);
        source->AddRef();
        DWORD cookie = 0;
        EXPECT_EQ((*point)->Advise(source, &cookie), S_OK);
        source->Release();
        return cookie;
    }

    testing::TempHome m_home;
    IDispatch* m_control = nullptr;
    std::vector<LONG> m_numbers;
    std::vector<std::string> m_blocks;
    // Set when the sink goes away, which is how tests see that Unadvise dropped the last reference
    // to it.
    bool m_sinkDestroyed = false;
    // Not owned. It points at a live sink only between Advise and Unadvise.
    testing::SampleSink* m_sink = nullptr;
};

TEST_F(CoCreateTest, RegistrationListsTheGameUnderTheGamesKey)
{
    ASSERT_EQ(RegisterServerModule(sample::kModuleName, false), S_OK); // twice: still one entry
    HKEY games = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, kGamesKey, &games), ERROR_SUCCESS);
    std::map<std::string, std::string> listed;
    char name[1024];
    for (DWORD i = 0; RegEnumKey(games, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        char value[1024];
        // RegQueryValue takes the buffer's size here and writes back the length it used, so this
        // must be set anew on each round.
        LONG size = sizeof value;
        if (RegQueryValue(games, name, value, &size) == ERROR_SUCCESS)
            listed[name] = value;
    }
    RegCloseKey(games);
    EXPECT_EQ(listed, (std::map<std::string, std::string>{{sample::kGameName, sample::kClsidText}}));

    // The path stored at registration has to be the one the module name resolves to, or creation
    // would load another file.
    const PluginModule module = ResolvePluginModule(sample::kModuleName);
    EXPECT_EQ(InprocServerPath(sample::CLSID_SampleGame), module.path);
}

TEST_F(CoCreateTest, UnknownMethodNamesAreSkippedByTheCaller)
{
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    const char16_t* names[] = {u"StartGame", u"EndGame", u"add", u"Send", u"FIRE", u"GetGameDetails"};
    std::vector<DISPID> bound;
    // Two of the six names are known to the sample, and they are found whatever their case: "add"
    // and "FIRE" both bind.
    for (const char16_t* name : names) {
        LPOLESTR text = const_cast<LPOLESTR>(name);
        // Starts as 0, so a DISPID_UNKNOWN seen afterwards was written by the call.
        DISPID id = 0;
        const HRESULT hr = m_control->GetIDsOfNames(IID_NULL, &text, 1, LOCALE_SYSTEM_DEFAULT, &id);
        // The code and the id must agree: a caller may look at either to learn that a method is
        // missing, and then go on with the next name.
        EXPECT_EQ(hr, id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
        bound.push_back(id);
    }
    EXPECT_EQ(bound, (std::vector<DISPID>{DISPID_UNKNOWN, DISPID_UNKNOWN, sample::kAdd, DISPID_UNKNOWN,
                                          sample::kFire, DISPID_UNKNOWN}));
}

TEST_F(CoCreateTest, EveryArgumentKindCrossesBothWays)
{
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    VARIANT result;

    // The last argument comes first, so this is Add(-300, 100000) = 99700. The sum does not fit in
    // 16 bits, which shows that the short was widened and the long not cut.
    ASSERT_EQ(Call(m_control, sample::kAdd, {Long(100000), Short(-300)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 99700);
    ASSERT_EQ(Call(m_control, sample::kTwice, {Short(-4)}, &result), S_OK);
    // The answer keeps the argument's own type, a short, instead of growing to VT_I4.
    EXPECT_EQ(result.vt, VT_I2);
    EXPECT_EQ(result.iVal, -8);
    ASSERT_EQ(Call(m_control, sample::kNegate, {Bool(true)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    EXPECT_EQ(result.boolVal, VARIANT_FALSE);

    // By reference: one value goes in, another comes back.
    SHORT s = 41;
    LONG l = -21;
    VARIANT_BOOL b = VARIANT_FALSE;
    // In calling order these are s, l and b. The short goes up by one (41 to 42), the long is
    // doubled (-21 to -42) and the flag is inverted.
    ASSERT_EQ(Call(m_control, sample::kExchange,
                   {Of(VT_BOOL | VT_BYREF, &b), Of(VT_I4 | VT_BYREF, &l), Of(VT_I2 | VT_BYREF, &s)}),
              S_OK);
    EXPECT_EQ(s, 42);
    EXPECT_EQ(l, -42);
    EXPECT_EQ(b, VARIANT_TRUE);

    // A window handle keeps all its bits, in and out.
    const auto in = reinterpret_cast<HWND>(uintptr_t(0x0000123400005678));
    LONG_PTR io = static_cast<LONG_PTR>(0x7FFF000000000001);
    // The window given is stored in io, and io's former value comes back as the result. Both
    // values have bits above the lower 32: cut to 32 bits they would read 0x5678 and 1.
    ASSERT_EQ(Call(m_control, sample::kSwapWindow, {Of(VT_INT_PTR | VT_BYREF, &io), Window(in)}, &result),
              S_OK);
    EXPECT_EQ(result.vt, VT_INT_PTR);
    EXPECT_EQ(result.intPtrVal, static_cast<LONG_PTR>(0x7FFF000000000001));
    EXPECT_EQ(io, static_cast<LONG_PTR>(0x0000123400005678));

    // BSTR in: a copy comes back, every byte value and the zeros included; ours stays ours.
    BSTR data = BstrFromBytes(AllBytes());
    ASSERT_EQ(Call(m_control, sample::kEcho, {Bstr(data)}, &result), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_NE(result.bstrVal, data);
    EXPECT_EQ(BstrToBytes(result.bstrVal), AllBytes());
    EXPECT_EQ(BstrToBytes(data), AllBytes());
    // The copy belongs to the caller, and it has to be freed before result is used for another
    // call.
    VariantClear(&result);

    // BSTR by reference: the callee reallocates it, we free what comes back.
    ASSERT_TRUE(BstrReAllocFromBytes(&data, "ab\0cd", 5));
    // The call may put a different pointer into data, so data is read and freed only through the
    // variable afterwards.
    ASSERT_EQ(Call(m_control, sample::kReverse, {Of(VT_BSTR | VT_BYREF, &data)}), S_OK);
    EXPECT_EQ(BstrToBytes(data), std::string("dc\0ba", 5));
    SysFreeString(data);

    // Text: the BSTR's bytes, read up to the first zero.
    BSTR text = BstrFromBytes(std::string("p\xC3\xA9on\0hidden", 12));
    // The 12 bytes are five of text, a zero and six that must not show up. The two bytes of the
    // accented letter come back unchanged.
    ASSERT_EQ(Call(m_control, sample::kDescribe, {Bstr(text)}, &result), S_OK);
    EXPECT_EQ(BstrToBytes(result.bstrVal), "<p\xC3\xA9on>");
    VariantClear(&result);
    SysFreeString(text);

    ASSERT_EQ(Call(m_control, sample::kGetClassID, {}, &result), S_OK);
    EXPECT_EQ(BstrToBytes(result.bstrVal), sample::kClsidText);
    VariantClear(&result);
}

// The plug-in uses the host's platform, not a copy of its own: a window and a timer its code
// makes are the host's, dispatched by the host's message loop on the host's clock.
TEST_F(CoCreateTest, AWindowAndTimerThePluginMakesLiveInTheHostsMessageCore)
{
    // Comes before the control starts its timer, so that time passes only through Advance and the
    // tick count is exact.
    clock::UseVirtual();
    // Restores the real clock in its destructor, because a failed ASSERT returns from the middle
    // of the test and would skip a plain call at the end.
    struct RealClockAtEnd
    {
        ~RealClockAtEnd() { clock::UseReal(); }
    } realClockAtEnd;
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    VARIANT result;
    ASSERT_EQ(Call(m_control, sample::kStartTicker, {Long(100)}, &result), S_OK);
    ASSERT_EQ(result.vt, VT_INT_PTR);
    const HWND ticker = reinterpret_cast<HWND>(result.intPtrVal);
    ASSERT_TRUE(IsWindow(ticker));
    // Messages go to the thread that owns a window, so the loop below can serve the ticker only if
    // this thread owns it.
    EXPECT_EQ(GetWindowThreadProcessId(ticker, nullptr), GetCurrentThreadId());
    char name[64] = {};
    GetClassName(ticker, name, sizeof name);
    EXPECT_STREQ(name, sample::kTickerClass);

    // Each round moves the clock by one interval and empties the queue before the next. Timer
    // messages are not piled up for a slow reader, so a single step of 300 ms could count as one
    // tick.
    for (int i = 0; i < 3; ++i) {
        clock::Advance(100);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    EXPECT_EQ(SendMessage(ticker, sample::kTickCount, 0, 0), 3);
    EXPECT_TRUE(DestroyWindow(ticker));
}

TEST_F(CoCreateTest, EventsReachTheObjectTheSourceMade)
{
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    IConnectionPoint* point = nullptr;
    const DWORD cookie = Advise(m_control, &point);
    ASSERT_NE(cookie, 0u);
    ASSERT_NE(m_sink, nullptr);

    VARIANT result;
    ASSERT_EQ(Call(m_control, sample::kFire, {Long(5)}, &result), S_OK);
    // The answer is 1 with one sink connected, and 0 below once that sink is gone.
    EXPECT_EQ(result.lVal, 1);
    EXPECT_EQ(m_numbers, (std::vector<LONG>{5}));

    BSTR data = BstrFromBytes(AllBytes());
    ASSERT_EQ(Call(m_control, sample::kFireBytes, {Bstr(data)}), S_OK);
    // Freed before the comparison, so the sink must have made its own copy during the event.
    SysFreeString(data);
    EXPECT_EQ(m_blocks, (std::vector<std::string>{AllBytes()}));

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // The connection held the last reference to the sink, so m_sink must not be used from here on.
    EXPECT_TRUE(m_sinkDestroyed);
    ASSERT_EQ(Call(m_control, sample::kFire, {Long(6)}, &result), S_OK);
    EXPECT_EQ(result.lVal, 0);
    point->Release();
}

TEST_F(CoCreateTest, SinkMayCallBackInAndReleaseTheControlDuringAnEvent)
{
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    IConnectionPoint* point = nullptr;
    const DWORD cookie = Advise(m_control, &point);
    ASSERT_NE(m_sink, nullptr);

    // Each event calls the control again, until 0.
    m_sink->onNumber = [this](LONG value) {
        // The value falls by one with each nested call, so firing 3 leads to four events, one
        // inside the other, and ends at 0.
        if (value > 0) {
            EXPECT_EQ(Call(m_control, sample::kFire, {Long(value - 1)}), S_OK);
        }
    };
    ASSERT_EQ(Call(m_control, sample::kFire, {Long(3)}), S_OK);
    // Outermost first: the sink notes a number before it runs the handler. Noted afterwards, the
    // order would be 0, 1, 2, 3.
    EXPECT_EQ(m_numbers, (std::vector<LONG>{3, 2, 1, 0}));

    // The host unadvises and drops the control from inside an event, as it does when a game
    // asks to leave the table.
    IDispatch* control = m_control;
    // All this runs while the control's own Invoke is still on the stack, so the firing code has
    // to hold whatever it touches until it returns. Setting the two pointers to null keeps them
    // from being released again, here or in TearDown.
    m_sink->onNumber = [&](LONG) {
        EXPECT_EQ(point->Unadvise(cookie), S_OK);
        point->Release();
        point = nullptr;
        m_control->Release();
        m_control = nullptr;
    };
    // Goes through the local copy, since the handler sets m_control to null. The copy must not be
    // used after this call.
    ASSERT_EQ(Call(control, sample::kFire, {Long(9)}), S_OK);
    EXPECT_TRUE(m_sinkDestroyed);

    std::shared_ptr<ServerModule> module;
    ASSERT_EQ(ServerModule::Get(sample::kModuleName, module), S_OK);
    // Nothing was leaked by the release from within: the module counts no object any more.
    EXPECT_EQ(module->CanUnloadNow(), S_OK);
}

// Takes away the reasons to stay loaded one at a time: factory, control, connection, then the
// lock. After each step it asks whether the module may go.
TEST_F(CoCreateTest, ServerUnloadsOnlyWhenNothingIsAlive)
{
    std::shared_ptr<ServerModule> module;
    ASSERT_EQ(ServerModule::Get(sample::kModuleName, module), S_OK);
    // Copied, because the path is still needed after module is reset.
    const std::string path = module->path();
    EXPECT_EQ(module->CanUnloadNow(), S_OK);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(sample::CLSID_SampleGame, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // A factory alone, with no object made yet, keeps the module in use.
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&m_control)), S_OK);
    EXPECT_TRUE(ModuleIsIdle()); // each module counts only its own objects
    IConnectionPoint* point = nullptr;
    const DWORD cookie = Advise(m_control, &point);
    // The lock outlasts the factory it was set through, which is released next.
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);

    CoFreeUnusedLibraries();
    EXPECT_TRUE(ServerModule::IsLoaded(path));
    // Gives up the test's own hold, so that the checks below depend only on the server's objects
    // and its lock.
    module.reset();

    point->Unadvise(cookie);
    point->Release();
    m_control->Release();
    m_control = nullptr;
    EXPECT_TRUE(ServerModule::IsLoaded(path));
    CoFreeUnusedLibraries(); // still locked
    EXPECT_TRUE(ServerModule::IsLoaded(path));

    // The lock belongs to the module, not to one factory, so a new factory can undo it.
    ASSERT_EQ(ServerModule::Get(sample::kModuleName, module), S_OK);
    ASSERT_EQ(module->GetClassObject(sample::CLSID_SampleGame, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    factory->LockServer(FALSE);
    factory->Release();
    {
        std::vector<LONG> numbers;
        std::vector<std::string> blocks;
        testing::SampleSink hostObject(numbers, blocks, nullptr); // alive in this module only
        // The sink is counted by the test program, where its code was built in, and does not hold
        // up the server.
        EXPECT_EQ(module->CanUnloadNow(), S_OK);
    }
    module.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(ServerModule::IsLoaded(path));

    // Created again, it is loaded again.
    m_control = Create();
    EXPECT_NE(m_control, nullptr);
    EXPECT_TRUE(ServerModule::IsLoaded(path));
}

TEST_F(CoCreateTest, UnregisterLeavesTheGamesKey)
{
    ASSERT_EQ(RegisterServerModule(sample::kModuleName, true), S_OK);
    HKEY games = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, kGamesKey, &games), ERROR_SUCCESS);
    char name[256];
    // The key itself stays and can be opened; only the game's entry is gone, so listing ends at
    // once.
    EXPECT_EQ(RegEnumKey(games, 0, name, sizeof name), ERROR_NO_MORE_ITEMS);
    RegCloseKey(games);
    EXPECT_EQ(InprocServerPath(sample::CLSID_SampleGame), std::nullopt);
    void* object = nullptr;
    // Without a registered path, creation reports an unknown class and does not try to load a
    // module.
    EXPECT_EQ(
        CoCreateInstance(sample::CLSID_SampleGame, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
        REGDB_E_CLASSNOTREG);
}

// A class of the platform's own: a registered module under the same CLSID never stands in for
// it, and removing the entry hands creation back to the registry.
class BuiltInStandIn final : public ComObject<IDispatch>
{
public:
    static HRESULT Make(REFIID riid, void** object) { return CreateComObject<BuiltInStandIn>(riid, object); }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // Writes the answer unconditionally, so calls to this object must pass a result.
        result->vt = VT_I4;
        result->lVal = id == 1 ? -7 : 0;
        return S_OK;
    }
};

TEST_F(CoCreateTest, BuiltInClassComesBeforeTheRegisteredModule)
{
    // Without this the module would still be loaded from SetUp, and the IsLoaded check below could
    // not tell whether Create had loaded it.
    CoFreeUnusedLibraries(); // registering loaded the module
    SetBuiltInClass(sample::CLSID_SampleGame, &BuiltInStandIn::Make);
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    VARIANT result{};
    // Both arguments hold zero, as the null pointer fills the storage their values share. A sum
    // would therefore be 0 and cannot be mistaken for -7.
    EXPECT_EQ(Call(m_control, 1, {Of(VT_I4, nullptr), Of(VT_I2, nullptr)}, &result), S_OK);
    EXPECT_EQ(result.lVal, -7); // the sample's Add would answer a sum
    EXPECT_FALSE(ServerModule::IsLoaded(ResolvePluginModule(sample::kModuleName).path));
    // Not set to null, because Create gives m_control its next object just below.
    m_control->Release();

    // A null function removes the entry, so the same CLSID now leads to the registered module and
    // loads it.
    SetBuiltInClass(sample::CLSID_SampleGame, nullptr);
    m_control = Create();
    ASSERT_NE(m_control, nullptr);
    EXPECT_TRUE(ServerModule::IsLoaded(ResolvePluginModule(sample::kModuleName).path));
}

} // namespace
} // namespace win::com

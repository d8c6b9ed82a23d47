/*
 * Drives a small test object through IDispatch to check name lookup, argument conversion, error
 * codes and lifetime. Calc lists its methods with names and ids in a static DispatchTable, and the
 * fixture creates it through CreateComObject and talks to it by interface pointer. The Invoke
 * helper packs VARIANTs into DISPPARAMS, and the table turns them into a plain C++ call and the
 * return value into a result VARIANT. Arguments are given last first throughout, so an argument
 * error index counts from the last parameter.
 */
#include "platform/com/DispatchTable.h"

#include "tests/platform/com/VariantArgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace win::com {
namespace {

class Calc final : public DispatchObject<Calc>
{
public:
    static const DispatchTable<Calc> kDispatchTable;

    LONG Sum(SHORT a, LONG b, bool negate)
    {
        // Sum and Call count themselves and Calls does not, so reading the counter leaves it
        // unchanged.
        ++m_calls;
        return negate ? -(a + b) : a + b;
    }
    // The text ends at its first NUL while the BSTR is read by its stored length. Join returns a
    // new string and leaves data to the caller.
    BSTR Join(LPCSTR text, BSTR data) { return BstrFromBytes(std::string(text) + "|" + BstrToBytes(data)); }
    void Fail() { throw std::runtime_error("no"); }
    void Call()
    {
        if (m_hook)
            m_hook();
        ++m_calls; // after the hook: the object must still be there
    }
    LONG Calls() const { return m_calls; }

    std::function<void()> m_hook;

private:
    LONG m_calls = 0;
};

// Defined after the class, since the member pointers need the methods to be declared. The tests
// pass these ids as plain numbers, so renumbering an entry breaks them.
const DispatchTable<Calc> Calc::kDispatchTable{
    DispMethod<&Calc::Sum>("Sum", 1),     DispMethod<&Calc::Join>("Join", 2),
    DispMethod<&Calc::Fail>("Fail", 3),   DispMethod<&Calc::Call>("Call", 4),
    DispMethod<&Calc::Calls>("Calls", 5),
};

class DispatchTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateComObject<Calc>(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch)), S_OK);
    }
    void TearDown() override
    {
        // The last test releases the object itself and leaves null here.
        if (m_dispatch)
            m_dispatch->Release();
    }

    // args in rgvarg order (last argument first).
    HRESULT Invoke(DISPID id, std::vector<VARIANT> args, VARIANT* result, UINT* argError = nullptr,
                   WORD flags = DISPATCH_METHOD)
    {
        // The vector is a copy, but a VARIANT copies only its pointer to a BSTR, so strings in it
        // still belong to the test. The trailing 0 means no named arguments.
        DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        return m_dispatch->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result, nullptr,
                                  argError);
    }

    // Valid because SetUp created a Calc behind this pointer; not to be used once m_dispatch is
    // null.
    Calc& calc() { return static_cast<Calc&>(*m_dispatch); }

    IDispatch* m_dispatch = nullptr;
};

TEST_F(DispatchTableTest, NamesMatchWithoutRegardToAsciiCase)
{
    struct Case
    {
        const char16_t* name;
        DISPID id;
    };
    // "Sums" and "Su" show that the whole name must match, not a prefix. The name with an inner
    // NUL reads as "Fail" and so gives 3.
    const Case cases[] = {
        {u"Sum", 1},   {u"sum", 1},     {u"SUM", 1}, {u"jOIN", 2},     {u"Calls", 5},     {u"Call", 4},
        {u"Sums", -1}, {u"Su", -1},     {u"", -1},   {u"S\u0055m", 1}, {u"\u017Fum", -1}, // long s is no 's'
        {u"Sum ", -1}, {u"Fail\0x", 3},
    };
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        // The odd start value shows that a failed lookup writes -1 itself.
        DISPID id = 1234;
        const HRESULT hr = m_dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_SYSTEM_DEFAULT, &id);
        EXPECT_EQ(id, c.id) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(hr, c.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
    }
}

TEST_F(DispatchTableTest, ParameterNamesAndForeignInterfacesAreUnknown)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"Sum"), const_cast<LPOLESTR>(u"a")};
    DISPID ids[2] = {7, 7};
    // The second name stands for a parameter. The call fails as a whole, yet the method's id is
    // still filled in and the unknown name gets DISPID_UNKNOWN.
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);

    UINT count = 9;
    EXPECT_EQ(m_dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(DispatchTableTest, ArgumentsArriveLastFirst)
{
    VARIANT result;
    // Read backwards this is Sum(-5, 70000, false), which gives 69995. 70000 does not fit in 16
    // bits, so a LONG cut short would show.
    ASSERT_EQ(Invoke(1, {Bool(false), Long(70000), Short(-5)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 69995);
    ASSERT_EQ(Invoke(1, {Bool(true), Long(70000), Short(-5)}, &result), S_OK);
    EXPECT_EQ(result.lVal, -69995);

    // A by-value parameter also takes a reference to its kind.
    LONG b = 7;
    VARIANT byRef{};
    byRef.vt = VT_I4 | VT_BYREF;
    byRef.plVal = &b;
    ASSERT_EQ(Invoke(1, {Bool(false), byRef, Short(5)}, &result), S_OK);
    EXPECT_EQ(result.lVal, 12);

    // The three Sum calls above make the counter 3.
    ASSERT_EQ(Invoke(5, {}, &result), S_OK); // a const method
    EXPECT_EQ(result.lVal, 3);
}

TEST_F(DispatchTableTest, RefusedCallsNameTheirFault)
{
    // Marked as a reference to a LONG, but the pointer inside is null.
    VARIANT nullRef{};
    nullRef.vt = VT_I4 | VT_BYREF;
    struct Case
    {
        const char* what;
        DISPID id;
        std::vector<VARIANT> args;
        WORD flags;
        HRESULT hr;
        // The index follows rgvarg order: for Sum, negate is 0, b is 1 and a is 2. "long for
        // short" passes a LONG for a and therefore reports 2.
        UINT argError; // ~0u: not set
    };
    const Case cases[] = {
        {"unknown id", 99, {}, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND, ~0u},
        {"property get", 5, {}, DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND, ~0u},
        {"too few", 1, {Long(1), Short(1)}, DISPATCH_METHOD, DISP_E_BADPARAMCOUNT, ~0u},
        {"too many", 5, {Long(1)}, DISPATCH_METHOD, DISP_E_BADPARAMCOUNT, ~0u},
        {"short for long", 1, {Bool(true), Short(1), Short(1)}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH, 1},
        {"long for short", 1, {Bool(true), Long(1), Long(1)}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH, 2},
        {"long for bool", 1, {Long(1), Long(1), Short(1)}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH, 0},
        {"empty for text", 2, {Bstr(nullptr), VARIANT{}}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH, 1},
        {"null reference", 1, {Bool(true), nullRef, Short(1)}, DISPATCH_METHOD, E_POINTER, 1},
    };
    for (const Case& c : cases) {
        VARIANT result = Long(42);
        // No valid index, so a call that reports no argument leaves it unchanged.
        UINT argError = ~0u;
        EXPECT_EQ(Invoke(c.id, c.args, &result, &argError, c.flags), c.hr) << c.what;
        EXPECT_EQ(argError, c.argError) << c.what;
    }
    EXPECT_EQ(calc().Calls(), 0) << "a refused call reached the method";

    DISPID named = 0;
    VARIANT arg = Long(1);
    // Calls takes no arguments, so this one would also fail on the count; the expected code shows
    // that named arguments are refused first.
    DISPPARAMS params{&arg, &named, 1, 1};
    EXPECT_EQ(m_dispatch->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(m_dispatch->Invoke(5, IID_IDispatch, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchTableTest, TextArgumentsAreNarrowedBytes)
{
    // The length 10 counts the two bytes of the accented letter and the NUL, and ends after "tai".
    BSTR text = BstrFromBytes(std::string("h\xC3\xA9llo\0tail", 10));
    BSTR data = BstrFromBytes(std::string("x\0y", 3));
    VARIANT result;
    ASSERT_EQ(Invoke(2, {Bstr(data), Bstr(text)}, &result), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    // The text reads as a C string; the BSTR keeps every byte.
    EXPECT_EQ(BstrToBytes(result.bstrVal), std::string("h\xC3\xA9llo|x\0y", 10));
    // The result string belongs to the caller and has to be freed here.
    VariantClear(&result);

    // A result nobody asked for is freed, not leaked.
    EXPECT_EQ(Invoke(2, {Bstr(data), Bstr(text)}, nullptr), S_OK);
    // The arguments stay the caller's.
    EXPECT_EQ(SysStringLen(text), 10u);
    SysFreeString(text);
    SysFreeString(data);
}

TEST_F(DispatchTableTest, ExceptionsStayInside)
{
    // Fail throws a std::runtime_error; it must come back as an HRESULT and not cross the
    // interface as a C++ exception.
    EXPECT_EQ(Invoke(3, {}, nullptr), DISP_E_EXCEPTION);
}

TEST_F(DispatchTableTest, ObjectOutlivesACallThatDropsItsLastReference)
{
    // The hook clears m_dispatch and drops the only reference while Call is still running, and
    // Call then writes m_calls. Invoke must therefore hold a reference of its own until the method
    // returns, and the idle check shows that it gives it up afterwards.
    IDispatch* dispatch = m_dispatch;
    calc().m_hook = [&] {
        m_dispatch = nullptr;
        dispatch->Release();
    };
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(dispatch->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(ModuleIsIdle());
}

} // namespace
} // namespace win::com

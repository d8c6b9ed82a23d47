#pragma once
// IDispatch by name from a static table per class: each entry carries a method name, its fixed
// dispatch id and the member function behind it. The table replaces a type library.
//
//     class CSample final : public win::com::DispatchObject<CSample>
//     {
//     public:
//         static const win::com::DispatchTable<CSample> kDispatchTable;
//         LONG Add(SHORT a, LONG b);
//     };
//     const win::com::DispatchTable<CSample> CSample::kDispatchTable{
//         win::com::DispMethod<&CSample::Add>("Add", 1),
//     };
//
// The argument kinds follow the member function's parameter types:
//     SHORT   VT_I2        SHORT*  VT_I2 | VT_BYREF      (in/out)
//     LONG    VT_I4        LONG*   VT_I4 | VT_BYREF      (in/out)
//     bool    VT_BOOL      bool*   VT_BOOL | VT_BYREF    (in/out)
//     BSTR    VT_BSTR, still the caller's after the call
//     BSTR*   VT_BSTR | VT_BYREF: the method may reallocate it; the caller frees what it gets back
//     LPCSTR  VT_BSTR narrowed to bytes, valid during the call (read as a C string it ends at the
//             first zero)
//     HWND    VT_INT_PTR   HWND*   VT_INT_PTR | VT_BYREF (in/out)
// (the platform's BOOL is an int, the same type as LONG: a boolean parameter is a C++ bool).
// Results: void, SHORT, LONG, bool, HWND, or BSTR (newly allocated; the caller frees it).
//
// Invoke takes methods only (DISPATCH_METHOD), positional arguments in reverse order as
// DISPPARAMS has them, each of exactly its kind or a reference to it for a by-value parameter.
// Failures: DISP_E_UNKNOWNINTERFACE (riid not IID_NULL), DISP_E_MEMBERNOTFOUND,
// DISP_E_NONAMEDARGS, DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH or E_POINTER (a null reference)
// with *argError = the argument's index in rgvarg, DISP_E_EXCEPTION when the method throws.

#include "platform/com/ComObject.h"

#include <array>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace win::com {

template <typename C> struct DispatchEntry
{
    const char* name; // ASCII; matched without regard to case
    DISPID id;
    const VARTYPE* kinds; // in declaration order
    UINT kindCount;
    HRESULT (*invoke)(C& object, VARIANTARG* args, VARIANT* result);
};

namespace dispatch_detail {

// ASCII letters match without regard to case; nothing else is folded.
bool NameMatches(LPCOLESTR name, const char* entry);

// Checks flags, counts and every argument's kind against kinds.
HRESULT CheckArguments(WORD flags, const DISPPARAMS* params, const VARTYPE* kinds, UINT kindCount,
                       UINT* argError);

template <typename T> inline constexpr bool kUnsupported = false;

template <typename T> struct Arg
{
    static_assert(kUnsupported<T>, "dispatch parameters are SHORT, LONG, bool, BSTR, LPCSTR, HWND or a "
                                   "pointer to SHORT, LONG, bool, BSTR or HWND");
};

template <> struct Arg<SHORT>
{
    static constexpr VARTYPE kVt = VT_I2;
    explicit Arg(const VARIANT& v) : value(v.vt & VT_BYREF ? *v.piVal : v.iVal) {}
    SHORT get() const { return value; }
    void writeBack() {}
    SHORT value;
};

template <> struct Arg<LONG>
{
    static constexpr VARTYPE kVt = VT_I4;
    explicit Arg(const VARIANT& v) : value(v.vt & VT_BYREF ? *v.plVal : v.lVal) {}
    LONG get() const { return value; }
    void writeBack() {}
    LONG value;
};

template <> struct Arg<bool>
{
    static constexpr VARTYPE kVt = VT_BOOL;
    explicit Arg(const VARIANT& v) : value((v.vt & VT_BYREF ? *v.pboolVal : v.boolVal) != VARIANT_FALSE) {}
    bool get() const { return value; }
    void writeBack() {}
    bool value;
};

template <> struct Arg<BSTR>
{
    static constexpr VARTYPE kVt = VT_BSTR;
    explicit Arg(const VARIANT& v) : value(v.vt & VT_BYREF ? *v.pbstrVal : v.bstrVal) {}
    BSTR get() const { return value; }
    void writeBack() {}
    BSTR value;
};

template <> struct Arg<LPCSTR>
{
    static constexpr VARTYPE kVt = VT_BSTR;
    explicit Arg(const VARIANT& v) : text(BstrToBytes(v.vt & VT_BYREF ? *v.pbstrVal : v.bstrVal)) {}
    LPCSTR get() const { return text.c_str(); }
    void writeBack() {}
    std::string text;
};

template <> struct Arg<HWND>
{
    static constexpr VARTYPE kVt = VT_INT_PTR;
    explicit Arg(const VARIANT& v)
        : value(reinterpret_cast<HWND>(v.vt & VT_BYREF ? *v.pintPtrVal : v.intPtrVal))
    {
    }
    HWND get() const { return value; }
    void writeBack() {}
    HWND value;
};

template <> struct Arg<SHORT*>
{
    static constexpr VARTYPE kVt = VT_I2 | VT_BYREF;
    explicit Arg(const VARIANT& v) : value(v.piVal) {}
    SHORT* get() const { return value; }
    void writeBack() {}
    SHORT* value;
};

template <> struct Arg<LONG*>
{
    static constexpr VARTYPE kVt = VT_I4 | VT_BYREF;
    explicit Arg(const VARIANT& v) : value(v.plVal) {}
    LONG* get() const { return value; }
    void writeBack() {}
    LONG* value;
};

template <> struct Arg<BSTR*>
{
    static constexpr VARTYPE kVt = VT_BSTR | VT_BYREF;
    explicit Arg(const VARIANT& v) : value(v.pbstrVal) {}
    BSTR* get() const { return value; }
    void writeBack() {}
    BSTR* value;
};

// The caller's VARIANT_BOOL is not a bool: the method works on a copy written back afterwards.
template <> struct Arg<bool*>
{
    static constexpr VARTYPE kVt = VT_BOOL | VT_BYREF;
    explicit Arg(const VARIANT& v) : target(v.pboolVal), value(*v.pboolVal != VARIANT_FALSE) {}
    bool* get() { return &value; }
    void writeBack() { *target = value ? VARIANT_TRUE : VARIANT_FALSE; }
    VARIANT_BOOL* target;
    bool value;
};

template <> struct Arg<HWND*>
{
    static constexpr VARTYPE kVt = VT_INT_PTR | VT_BYREF;
    explicit Arg(const VARIANT& v) : target(v.pintPtrVal), value(reinterpret_cast<HWND>(*v.pintPtrVal)) {}
    HWND* get() { return &value; }
    void writeBack() { *target = reinterpret_cast<LONG_PTR>(value); }
    LONG_PTR* target;
    HWND value;
};

template <typename R> struct Result
{
    static_assert(kUnsupported<R>, "dispatch results are void, SHORT, LONG, bool, HWND or BSTR");
};

template <> struct Result<SHORT>
{
    static void Store(VARIANT& v, SHORT r) { v.vt = VT_I2, v.iVal = r; }
    static void Drop(SHORT) {}
};

template <> struct Result<LONG>
{
    static void Store(VARIANT& v, LONG r) { v.vt = VT_I4, v.lVal = r; }
    static void Drop(LONG) {}
};

template <> struct Result<bool>
{
    static void Store(VARIANT& v, bool r) { v.vt = VT_BOOL, v.boolVal = r ? VARIANT_TRUE : VARIANT_FALSE; }
    static void Drop(bool) {}
};

template <> struct Result<HWND>
{
    static void Store(VARIANT& v, HWND r) { v.vt = VT_INT_PTR, v.intPtrVal = reinterpret_cast<LONG_PTR>(r); }
    static void Drop(HWND) {}
};

template <> struct Result<BSTR>
{
    static void Store(VARIANT& v, BSTR r) { v.vt = VT_BSTR, v.bstrVal = r; }
    static void Drop(BSTR r) { SysFreeString(r); } // nobody asked for it
};

template <typename F> struct MethodShape;

template <typename C, typename R, typename... P> struct MethodShape<R (C::*)(P...)>
{
    using Class = C;
    static constexpr std::array<VARTYPE, sizeof...(P)> kKinds{Arg<P>::kVt...};
};

template <typename C, typename R, typename... P>
struct MethodShape<R (C::*)(P...) const> : MethodShape<R (C::*)(P...)>
{
};

template <typename Object, typename Fn, typename R, typename... P, size_t... I>
void Call(Object& object, Fn fn, VARIANTARG* args, VARIANT* result, std::type_identity<R (*)(P...)>,
          std::index_sequence<I...>)
{
    constexpr size_t n = sizeof...(P);
    (void)args;
    [[maybe_unused]] std::tuple<Arg<P>...> holders(args[n - 1 - I]...);
    if constexpr (std::is_void_v<R>) {
        (object.*fn)(std::get<I>(holders).get()...);
    } else {
        R r = (object.*fn)(std::get<I>(holders).get()...);
        if (result)
            Result<R>::Store(*result, r);
        else
            Result<R>::Drop(r);
    }
    (std::get<I>(holders).writeBack(), ...);
}

template <typename F> struct Signature;
template <typename C, typename R, typename... P> struct Signature<R (C::*)(P...)>
{
    using Type = R (*)(P...);
    static constexpr size_t kCount = sizeof...(P);
};
template <typename C, typename R, typename... P>
struct Signature<R (C::*)(P...) const> : Signature<R (C::*)(P...)>
{
};

template <auto Fn, typename C> HRESULT Invoke(C& object, VARIANTARG* args, VARIANT* result)
{
    using Sig = Signature<decltype(Fn)>;
    auto& target = static_cast<typename MethodShape<decltype(Fn)>::Class&>(object);
    Call(target, Fn, args, result, std::type_identity<typename Sig::Type>{},
         std::make_index_sequence<Sig::kCount>{});
    return S_OK;
}

} // namespace dispatch_detail

// One table entry for the member function Fn of C (or of a base of C).
template <auto Fn, typename C = typename dispatch_detail::MethodShape<decltype(Fn)>::Class>
constexpr DispatchEntry<C> DispMethod(const char* name, DISPID id)
{
    using Shape = dispatch_detail::MethodShape<decltype(Fn)>;
    static_assert(std::is_base_of_v<typename Shape::Class, C>);
    return DispatchEntry<C>{name, id, Shape::kKinds.data(), static_cast<UINT>(Shape::kKinds.size()),
                            &dispatch_detail::Invoke<Fn, C>};
}

template <typename C> class DispatchTable
{
public:
    DispatchTable(std::initializer_list<DispatchEntry<C>> entries) : m_entries(entries) {}

    // Each name gets its id; an unknown name gets DISPID_UNKNOWN and the result is then
    // DISP_E_UNKNOWNNAME. Names after the first would name parameters, which are not offered.
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (count == 0)
            return S_OK;
        if (!names || !ids)
            return E_INVALIDARG;
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            if (i == 0 && names[0]) {
                for (const DispatchEntry<C>& entry : m_entries) {
                    if (dispatch_detail::NameMatches(names[0], entry.name)) {
                        ids[0] = entry.id;
                        break;
                    }
                }
            }
            if (ids[i] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }

    HRESULT Invoke(C& object, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   UINT* argError) const
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        const DispatchEntry<C>* entry = find(id);
        if (!entry)
            return DISP_E_MEMBERNOTFOUND;
        if (HRESULT hr =
                dispatch_detail::CheckArguments(flags, params, entry->kinds, entry->kindCount, argError);
            FAILED(hr))
            return hr;
        if (result)
            VariantInit(result);
        try {
            return entry->invoke(object, params->rgvarg, result);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return DISP_E_EXCEPTION;
        }
    }

    const DispatchEntry<C>* find(DISPID id) const
    {
        for (const DispatchEntry<C>& entry : m_entries) {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }

private:
    std::vector<DispatchEntry<C>> m_entries;
};

// IDispatch (first) and the further interfaces, answered from Derived::kDispatchTable.
template <typename Derived, typename... More> class DispatchObject : public ComObject<IDispatch, More...>
{
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_INVALIDARG;
        *count = 0;
        return S_OK;
    }

    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }

    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return Derived::kDispatchTable.GetIDsOfNames(riid, names, count, ids);
    }

    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT* argError) override
    {
        // A method may call out to a client that drops its last reference to this object before
        // the method returns; the object stays alive until the call is over.
        this->AddRef();
        const HRESULT hr = Derived::kDispatchTable.Invoke(static_cast<Derived&>(*this), id, riid, flags,
                                                          params, result, argError);
        this->Release();
        return hr;
    }
};

} // namespace win::com

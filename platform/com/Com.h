#pragma once
// The com module: in-process components with the platform's shapes, names and numeric values.
//
// - Reference-counted objects reached through interfaces (IUnknown and the few interfaces the
//   suite uses), class factories and in-process servers: shared libraries that export
//   DllGetClassObject, DllCanUnloadNow, DllRegisterServer and DllUnregisterServer.
// - Creation by CLSID through the registry (HKEY_CLASSES_ROOT "CLSID\{...}\InprocServer32"
//   names the module). Only modules whose real path lies in the folder "plugins" beside the
//   running executable are ever loaded, so a CLSID that arrives from elsewhere cannot choose a
//   file to run.
// - BSTR: length-prefixed strings of 16-bit code units that may hold any value, 0 included.
//   Bytes cross as a BSTR widened one byte to one code unit and are narrowed back the same way,
//   so every byte survives. BSTRs live on the process heap: a BSTR made by one module may be
//   freed by another. The side that allocates a BSTR frees it.
// - IDispatch with a static table of method names and fixed ids per class (DispatchTable.h),
//   and connection points (ConnectionPoint.h). No type libraries.
//
// Interfaces are C++ classes with the platform's method order; every module of the process is
// built by the same compiler, so their tables match.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

namespace win {

using HRESULT = LONG;
using SCODE = LONG;
using DISPID = LONG;
using LCID = DWORD;
using VARTYPE = USHORT;
using VARIANT_BOOL = SHORT;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return error == 0 ? 0 : static_cast<HRESULT>((error & 0xFFFF) | 0x80070000u);
}

// ---- Result codes --------------------------------------------------------------------------

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT NOERROR = 0;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);

constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);
constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

// ---- GUIDs ---------------------------------------------------------------------------------

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPCLSID = CLSID*;
using LPIID = IID*;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    return a == b;
}
inline bool IsEqualIID(REFIID a, REFIID b)
{
    return a == b;
}
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b)
{
    return a == b;
}

inline constexpr IID IID_IUnknown{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory{
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDispatch{
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IConnectionPointContainer{
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPoint{
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

// Canonical text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters, hex in upper case.
// Parsing takes exactly that form (hex digits of either case) and nothing else.
constexpr int kGuidTextLength = 38;
// Writes the text and its terminating zero; returns 39, or 0 when cchMax is smaller.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int cchMax);
int StringFromGUID2(REFGUID guid, LPSTR text, int cchMax);
std::string GuidToString(REFGUID guid);
// NOERROR, or CO_E_CLASSSTRING (and *clsid = CLSID_NULL) when the text is not a GUID.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT CLSIDFromString(LPCSTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);
bool GuidFromString(std::string_view text, GUID& guid);

// ---- Interfaces ----------------------------------------------------------------------------
// Each interface names its own id as kIid. Objects delete themselves on their last Release, so
// an interface pointer is never deleted.

struct IUnknown
{
    static constexpr const IID& kIid = IID_IUnknown;
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

struct IClassFactory : IUnknown
{
    static constexpr const IID& kIid = IID_IClassFactory;
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// ---- VARIANT and the argument kinds --------------------------------------------------------

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12; // only with VT_BYREF: a reference to another variant
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_INT_PTR = 37; // pointer width: window handles travel as this kind
constexpr VARTYPE VT_BYREF = 0x4000;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

struct IDispatch;

struct VARIANT
{
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        SHORT iVal;
        LONG lVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        LONG_PTR intPtrVal;
        SHORT* piVal;
        LONG* plVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        VARIANT* pvarVal;
        LONG_PTR* pintPtrVal;
        void* byref;
    };
};
using VARIANTARG = VARIANT;

// Sets the kind to VT_EMPTY.
void VariantInit(VARIANTARG* v);
// Frees what the variant owns (a BSTR, a reference on an interface; nothing for a VT_BYREF kind)
// and sets the kind to VT_EMPTY. DISP_E_BADVARTYPE, and nothing changed, for a kind this module
// does not carry.
HRESULT VariantClear(VARIANTARG* v);

// ---- IDispatch -----------------------------------------------------------------------------

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// Arguments in reverse order: rgvarg[0] is the last one.
struct DISPPARAMS
{
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO
{
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

struct ITypeInfo; // no type libraries: never handed out

struct IDispatch : IUnknown
{
    static constexpr const IID& kIid = IID_IDispatch;
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};
using LPDISPATCH = IDispatch*;

// ---- Connection points ---------------------------------------------------------------------

struct IConnectionPointContainer;
struct IEnumConnections; // enumeration is not offered
struct IEnumConnectionPoints;

struct IConnectionPoint : IUnknown
{
    static constexpr const IID& kIid = IID_IConnectionPoint;
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown
{
    static constexpr const IID& kIid = IID_IConnectionPointContainer;
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// ---- BSTR ----------------------------------------------------------------------------------

// A copy of the zero-terminated text; nullptr for nullptr.
BSTR SysAllocString(LPCOLESTR text);
// length code units copied from text (zeros when text is nullptr), then a terminating zero.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// length bytes copied as they are (not widened); SysStringLen is then length / 2.
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length);
// Replace *bstr with a new copy and free the old one (text may point into the old one).
// FALSE, and *bstr unchanged, when bstr is nullptr or memory runs out.
INT SysReAllocString(BSTR* bstr, LPCOLESTR text);
INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT length);
void SysFreeString(BSTR bstr);    // nullptr is allowed
UINT SysStringLen(BSTR bstr);     // code units; 0 for nullptr
UINT SysStringByteLen(BSTR bstr); // bytes; 0 for nullptr

// Bytes widened one to one: code unit i is byte i (0..255). bytes nullptr gives zeros.
BSTR BstrFromBytes(const char* bytes, UINT length);
BSTR BstrFromBytes(std::string_view bytes);
BOOL BstrReAllocFromBytes(BSTR* bstr, const char* bytes, UINT length);
// All SysStringLen code units narrowed one to one; a unit above 255 (only a BSTR made from
// wide text can hold one) becomes '?'.
std::string BstrToBytes(BSTR bstr);

// ---- Creation ------------------------------------------------------------------------------

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// Only in-process servers exist. REGDB_E_CLASSNOTREG when the class has no InprocServer32
// record (or clsctx asks for no in-process server); E_ACCESSDENIED, without loading anything,
// when the record names a module outside the plug-in folder; CO_E_DLLNOTFOUND when the module
// cannot be loaded; CO_E_ERRORINDLL when it lacks the exports; else the server's own result.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD clsctx, void* reserved, REFIID riid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD clsctx, REFIID riid, void** object);
// Asks every loaded server whether it can be unloaded, and unloads those that answer S_OK.
void CoFreeUnusedLibraries();

// The exports of an in-process server.
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, void**);
using LPFNCANUNLOADNOW = HRESULT (*)();
using LPFNREGISTERSERVER = HRESULT (*)();

} // namespace win

/*
 * Matches method names and checks a call's arguments before typed code reads them. CheckArguments
 * stops at the first failure, so each step relies on those before it.
 */
#include "platform/com/DispatchTable.h"

namespace win::com::dispatch_detail {

namespace {

OLECHAR Fold(OLECHAR c)
{
    return c >= u'A' && c <= u'Z' ? OLECHAR(c - u'A' + u'a') : c;
}

} // namespace

bool NameMatches(LPCOLESTR name, const char* entry)
{
    size_t i = 0;
    for (; entry[i]; ++i) {
        if (Fold(name[i]) != Fold(static_cast<unsigned char>(entry[i])))
            return false;
    }
    // Rejects a longer name, such as "Adder" for "Add"; a shorter one already failed in the loop
    // at its terminating zero.
    return name[i] == 0;
}

HRESULT CheckArguments(WORD flags, const DISPPARAMS* params, const VARTYPE* kinds, UINT kindCount,
                       UINT* argError)
{
    if (!(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    if (!params)
        return E_INVALIDARG;
    if (params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    if (params->cArgs != kindCount)
        return DISP_E_BADPARAMCOUNT;
    if (kindCount > 0 && !params->rgvarg)
        return E_INVALIDARG;
    for (UINT i = 0; i < kindCount; ++i) {
        // With three parameters, the first (i = 0) is at index 2.
        const UINT at = kindCount - 1 - i; // rgvarg holds the arguments last first
        const VARIANTARG& v = params->rgvarg[at];
        const VARTYPE kind = kinds[i];
        HRESULT hr = S_OK;
        // A VT_I4 parameter also takes VT_I4 | VT_BYREF, but a by-reference parameter takes only
        // its exact kind.
        if (v.vt == kind || ((kind & VT_BYREF) == 0 && v.vt == (kind | VT_BYREF))) {
            if ((v.vt & VT_BYREF) && !v.byref)
                hr = E_POINTER;
        } else {
            hr = DISP_E_TYPEMISMATCH;
        }
        if (FAILED(hr)) {
            if (argError)
                *argError = at;
            return hr;
        }
    }
    return S_OK;
}

} // namespace win::com::dispatch_detail

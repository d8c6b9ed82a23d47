// VARIANT life cycle for the kinds the module carries.

#include "platform/com/Com.h"

namespace win {

// Overwrites without releasing, so it suits fresh memory; a variant that already holds something
// goes through VariantClear.
void VariantInit(VARIANTARG* v)
{
    if (!v)
        return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->intPtrVal = 0;
}

HRESULT VariantClear(VARIANTARG* v)
{
    if (!v)
        return E_INVALIDARG;
    // The flag is masked off to test the type beneath it: VT_BYREF | VT_I4 is checked as VT_I4.
    if (v->vt & VT_BYREF) {
        // The referenced value belongs to whoever made the reference.
        switch (v->vt & ~VT_BYREF) {
        case VT_I2:
        case VT_I4:
        case VT_BOOL:
        case VT_BSTR:
        case VT_INT_PTR:
        case VT_VARIANT:
            break;
        default:
            return DISP_E_BADVARTYPE;
        }
    } else {
        switch (v->vt) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I2:
        case VT_I4:
        case VT_BOOL:
        case VT_ERROR:
        case VT_INT_PTR:
            break;
        case VT_BSTR:
            SysFreeString(v->bstrVal);
            break;
        case VT_UNKNOWN:
            // The variant owns one reference to the object; a null pointer holds none.
            if (v->punkVal)
                v->punkVal->Release();
            break;
        case VT_DISPATCH:
            if (v->pdispVal)
                v->pdispVal->Release();
            break;
        default:
            // An unlisted type returns before VariantInit, so the variant stays as it was.
            return DISP_E_BADVARTYPE;
        }
    }
    // The variant is now VT_EMPTY, so a second VariantClear releases nothing.
    VariantInit(v);
    return S_OK;
}

} // namespace win

#pragma once
// Arguments of a dispatch call or event, one VARIANTARG each, as the game interface's kinds are.

#include "platform/com/Com.h"

namespace variantargs {

inline win::VARIANTARG Long(win::LONG value)
{
    win::VARIANTARG v{};
    v.vt = win::VT_I4;
    v.lVal = value;
    return v;
}

inline win::VARIANTARG Short(win::SHORT value)
{
    win::VARIANTARG v{};
    v.vt = win::VT_I2;
    v.iVal = value;
    return v;
}

// The BSTR stays the caller's.
inline win::VARIANTARG Bstr(win::BSTR value)
{
    win::VARIANTARG v{};
    v.vt = win::VT_BSTR;
    v.bstrVal = value;
    return v;
}

inline win::VARIANTARG BstrRef(win::BSTR* value)
{
    win::VARIANTARG v{};
    v.vt = win::VT_BSTR | win::VT_BYREF;
    v.pbstrVal = value;
    return v;
}

inline win::VARIANTARG Window(win::HWND value)
{
    win::VARIANTARG v{};
    v.vt = win::VT_INT_PTR;
    v.intPtrVal = reinterpret_cast<win::LONG_PTR>(value);
    return v;
}

} // namespace variantargs

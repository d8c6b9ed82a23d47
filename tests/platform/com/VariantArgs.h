#pragma once
// Arguments of the kinds the dispatch tests pass by value.

#include "platform/com/Com.h"

namespace win::com {

inline VARIANT Short(SHORT value)
{
    VARIANT v{};
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}
inline VARIANT Long(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
inline VARIANT Bool(bool value)
{
    VARIANT v{};
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
inline VARIANT Bstr(BSTR value)
{
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = value;
    return v;
}

} // namespace win::com

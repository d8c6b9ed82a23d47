/*
 * Reads VARIANT arguments: TextOf and LongOf pass the argument through Dereferenced, then choose
 * the union member that matches its type tag, so a tag outside their cases gives nullopt and is
 * not converted.
 */
#include "platform/com/VariantValue.h"

namespace win::com {

const VARIANT& Dereferenced(const VARIANT& v)
{
    if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal)
        return *v.pvarVal;
    return v;
}

bool IsMissing(const VARIANT& v)
{
    const VARIANT& d = Dereferenced(v);
    return d.vt == VT_EMPTY || d.vt == VT_ERROR;
}

std::optional<std::string> TextOf(const VARIANT& v)
{
    const VARIANT& d = Dereferenced(v);
    if (d.vt == VT_BSTR)
        return BstrToBytes(d.bstrVal);
    if (d.vt == (VT_BSTR | VT_BYREF) && d.pbstrVal)
        return BstrToBytes(*d.pbstrVal);
    return std::nullopt;
}

std::optional<LONG> LongOf(const VARIANT& v)
{
    const VARIANT& d = Dereferenced(v);
    switch (d.vt) {
    // The 16-bit value widens with its sign, so -5 stays -5.
    case VT_I2: return d.iVal;
    case VT_I4: return d.lVal;
    case VT_I2 | VT_BYREF:
        if (d.piVal)
            return *d.piVal;
        break;
    case VT_I4 | VT_BYREF:
        if (d.plVal)
            return *d.plVal;
        break;
    default: break;
    }
    return std::nullopt;
}

} // namespace win::com

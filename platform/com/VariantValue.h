#pragma once
// Reading a dispatch argument whatever way the caller passed it: by value, by reference, or as a
// reference to a variant that holds the value (as optional arguments and events pass them).
// A missing optional argument comes as VT_EMPTY or as VT_ERROR.

#include "platform/com/Com.h"

#include <optional>
#include <string>

namespace win::com {

// The variant itself, or the one a VT_VARIANT | VT_BYREF refers to (one level only).
const VARIANT& Dereferenced(const VARIANT& v);
// True for an optional argument the caller left out.
bool IsMissing(const VARIANT& v);
// The bytes of a BSTR argument; nothing for another kind.
std::optional<std::string> TextOf(const VARIANT& v);
// A 16- or 32-bit integer argument; nothing for another kind.
std::optional<LONG> LongOf(const VARIANT& v);

} // namespace win::com

#pragma once
// The addresses the test server may listen on: the loopback range 127.0.0.0/8, so that a test or
// a run never offers its server beyond the machine.

#include <cstdint>
#include <optional>
#include <string>

namespace zxtest {

// The address in network order, or nothing when the text is not a dotted 127.x.y.z address.
std::optional<uint32_t> loopbackAddress(const std::string& text);

} // namespace zxtest

/*
 * Reads the sign-on fields in wire order, stopping at the first failure.
 */
#include "testing/server/SignOnRequest.h"

namespace zxtest {

bool SignOnRequest::read(WireReader& r, size_t nameLimit)
{
    return r.u16(handle) && r.str(name, nameLimit) && r.u8(network) && r.u16(memberType) && r.blob(data);
}

} // namespace zxtest

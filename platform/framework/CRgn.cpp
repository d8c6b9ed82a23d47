#include "platform/framework/CRgn.h"

namespace win {

IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

} // namespace win

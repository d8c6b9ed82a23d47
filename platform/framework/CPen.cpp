#include "platform/framework/CPen.h"

namespace win {

IMPLEMENT_DYNCREATE(CPen, CGdiObject)

} // namespace win

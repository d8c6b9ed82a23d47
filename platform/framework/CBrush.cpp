/*
 * Supplies the run-time class data that CBrush declares with DECLARE_DYNCREATE.
 */
#include "platform/framework/CBrush.h"

namespace win {

IMPLEMENT_DYNCREATE(CBrush, CGdiObject)

} // namespace win

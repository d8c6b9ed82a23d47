/*
 * Supplies the run-time class data that CPalette's DECLARE_DYNCREATE declares.
 */
#include "platform/framework/CPalette.h"

namespace win {

IMPLEMENT_DYNCREATE(CPalette, CGdiObject)

} // namespace win

/*
 * Turns an element's kind, its parent and the local user's position into the numbers automation
 * messages carry. The tests run from the special lists to the general case, so the order of the
 * returns decides the code.
 */
#include "client/browser/automation/AutomationCodes.h"

#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"

uint32_t AutomationElementCode(const ZxElement& element)
{
    if (element.isList0())
        return 0;
    if (element.isList1())
        return 0xFFFFFFFF;
    if (element.isMember())
        return element.isMarkedMember() ? 513 : 512;
    // A container of type 2 gives 0x102, the value of kTourElementCode.
    return element.type() | 0x100;
}

uint32_t AutomationParentCode(const ZxElement& element)
{
    const ZxGroup* parent = element.parent();
    if (!parent || parent->isList0())
        return 0;
    if (parent->isList1())
        return 0xFFFFFFFF;
    return parent->id();
}

bool InRoom(const ZxMember& myself)
{
    ZxPlace* place = myself.place();
    return place && myself.isWithin(place->list0());
}

uint32_t AutomationStatus(const ZxMember& myself)
{
    return InRoom(myself) ? 0 : 0xFFFFFFFF;
}

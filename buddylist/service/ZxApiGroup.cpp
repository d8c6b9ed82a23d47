/*
 * Reports what happens to a group as session events and tracks whether the group has been
 * announced. Announcing happens on arrival, or from a member that finds itself in a newly made
 * group.
 */
#include "buddylist/service/ZxApiGroup.h"

#include "buddylist/service/ZxApiElementEvents.h"
#include "buddylist/service/ZxApiMember.h"
#include "buddylist/service/ZxApiSession.h"
#include "lib/zx/place/ZxPlace.h"

namespace {
// The request number of the move that takes the own member out of a group announced as its
// container.
constexpr uint16_t kAnnouncedGroupMove = 32002;
} // namespace

void ZxApiGroup::arrived()
{
    zxapi::ReportArrival(m_session, *this);
    announce();
}

void ZxApiGroup::announce()
{
    // Set before the checks below, so the group counts as announced even when no move is
    // requested, and dissolving will report its end.
    m_announced = true;
    ZxPlace* p = place();
    auto* me = p ? dynamic_cast<ZxApiMyself*>(p->myself()) : nullptr;
    // The own member must stand directly in this group, and the group needs a container to receive
    // it.
    if (me && me->parent() == this && parent())
        me->requestMove(parent()->id(), me->keptLocator(), kAnnouncedGroupMove);
}

void ZxApiGroup::leaving(const std::string&)
{
    m_session.ElementLeft(id(), name().c_str(), type());
}

void ZxApiGroup::moved(ZxGroup* oldParent, const ZxLocator&, uint32_t)
{
    zxapi::ReportMove(m_session, *this, oldParent);
}

void ZxApiGroup::said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    zxapi::ReportMessage(m_session, *this, speaker, kind, text, data);
}

void ZxApiGroup::attributeChanged(const ZxAttribute& attribute)
{
    zxapi::ReportAttribute(m_session, *this, attribute, true);
}

void ZxApiGroup::attributeRemoved(const ZxAttribute& attribute)
{
    zxapi::ReportAttribute(m_session, *this, attribute, false);
}

void ZxApiGroup::dissolving()
{
    if (m_announced)
        m_session.GroupGone(id(), name().c_str(), type());
}

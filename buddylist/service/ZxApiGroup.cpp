#include "buddylist/service/ZxApiGroup.h"

#include "buddylist/service/ZxApiElementEvents.h"
#include "buddylist/service/ZxApiSession.h"

void ZxApiGroup::arrived()
{
    m_announced = true;
    zxapi::ReportArrival(m_session, *this);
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

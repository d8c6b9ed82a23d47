#include "client/app/ProgramIdleSite.h"

#include "client/app/NotBuiltYet.h"
#include "client/core/CRarozedApp.h"

namespace {

class IdleWarningStandIn : public IIdleWarning
{
public:
    bool RunModal() override
    {
        NotBuiltYet("idle dialog", "RunModal");
        return true;
    }
    void Close() override {}
};

} // namespace

int ProgramIdleSite::GetIdleLimit()
{
    return m_app.GetSettings().idleMinutes;
}

std::unique_ptr<IIdleWarning> ProgramIdleSite::MakeIdleWarning()
{
    return std::make_unique<IdleWarningStandIn>();
}

void ProgramIdleSite::SetModalState(int modal)
{
    m_app.SetModalState(modal);
}

void ProgramIdleSite::DisconnectWithNotice()
{
    m_app.DisconnectWithNotice();
}

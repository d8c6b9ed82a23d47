/*
 * Passes the idle count's questions and orders straight on to the application and keeps no state
 * of its own.
 */
#include "client/app/chatsites/ProgramIdleSite.h"

#include "client/community/memberwindows/CIdleDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/settings/CAppSettings.h"

#include <memory>

int ProgramIdleSite::GetIdleLimit()
{
    // Read on each call, so a changed limit counts from the next question.
    return m_app.GetSettings().idleMinutes;
}

std::unique_ptr<IIdleWarning> ProgramIdleSite::MakeIdleWarning()
{
    // Each notice is a new dialog, owned by the caller.
    return std::make_unique<CIdleDlg>();
}

void ProgramIdleSite::SetModalState(int modal)
{
    m_app.SetModalState(modal);
}

void ProgramIdleSite::DisconnectWithNotice()
{
    m_app.DisconnectWithNotice();
}

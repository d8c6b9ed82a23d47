/*
 * Serves the idle check from the application. The limit is read from the settings at each call, so
 * a changed setting counts from the next call on, and each warning is a new dialog that the caller
 * owns.
 */
#include "client/app/ProgramIdleSite.h"

#include "client/community/CIdleDlg.h"
#include "client/core/CAppSettings.h"
#include "client/core/CRarozedApp.h"

#include <memory>

int ProgramIdleSite::GetIdleLimit()
{
    return m_app.GetSettings().idleMinutes;
}

std::unique_ptr<IIdleWarning> ProgramIdleSite::MakeIdleWarning()
{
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

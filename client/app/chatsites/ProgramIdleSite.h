#pragma once
// The idle count's partner in the program: the limit from the settings (the server's hello sets
// it), the idle notice (CIdleDlg), the application's modal state and its disconnect with notice.

#include "client/room/chatwnd/IIdleSite.h"

class CRarozedApp;

class ProgramIdleSite : public IIdleSite
{
public:
    explicit ProgramIdleSite(CRarozedApp& app) : m_app(app) {}

    int GetIdleLimit() override;
    std::unique_ptr<IIdleWarning> MakeIdleWarning() override;
    void SetModalState(int modal) override;
    void DisconnectWithNotice() override;

private:
    CRarozedApp& m_app;
};

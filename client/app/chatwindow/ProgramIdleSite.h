#pragma once
// The idle count's partner in the program: the limit from the settings (the server's hello sets
// it), the idle notice (CIdleDlg), the application's disconnect with notice, and the idle end's
// text in the chat window's status bar and room transcript.

#include "client/room/chatwnd/IIdleSite.h"

class CRarozedApp;

class ProgramIdleSite : public IIdleSite
{
public:
    explicit ProgramIdleSite(CRarozedApp& app) : m_app(app) {}

    int GetIdleLimit() override;
    std::unique_ptr<IIdleWarning> MakeIdleWarning() override;
    void DisconnectWithNotice() override;
    void ShowIdleEnd() override;

    // The program's own words: the resource library holds only what the session's texts have
    // always been, and none of them says why an idle session ended.
    static constexpr const char* kIdleEndText = "You were disconnected because you were idle for too long.";

private:
    CRarozedApp& m_app;
};

#pragma once
// The external audio/video program in the program: the one client of it, which start-up makes and
// shutdown ends, and the dialog that asks for the program's name, run over the chat window. The
// application answers who the member is; the client's boxes are the application's.

#include "client/community/dialogs/IAvAppSite.h"
#include "client/core/commands/IAvAppCommands.h"

#include <memory>
#include <optional>
#include <string>

class CAvAppClient;
class CRarozedApp;
class IProgramChatWindow;

class ProgramAvAppSite : public IAvAppSite, public IAvAppCommands
{
public:
    // Both outlive this object.
    ProgramAvAppSite(CRarozedApp& app, IProgramChatWindow& chat);
    ~ProgramAvAppSite() override;
    ProgramAvAppSite(const ProgramAvAppSite&) = delete;
    ProgramAvAppSite& operator=(const ProgramAvAppSite&) = delete;

    void MakeClient();
    // A program the client started is told to quit.
    void EndClient();
    CAvAppClient* Client() { return m_client.get(); }

    // The name typed, once OK was pressed.
    std::optional<std::string> RunStartAvApp() override;
    // Without a client (before start-up, after shutdown) nothing is started.
    void StartAvApp(const std::string& programName) override;

    // ---- IAvAppSite ----
    std::string OwnNickname() override;
    std::string NormalFacePicture() override;

private:
    CRarozedApp& m_app;
    IProgramChatWindow& m_chat;
    std::unique_ptr<CAvAppClient> m_client;
};

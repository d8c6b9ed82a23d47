#pragma once
// What the auditorium's event dialogs ask of the program: the place's auditorium service and its
// name, the chat window's idle count, whispers and the Download Transcript command.

#include "client/community/events/IInteractionQueueSite.h"
#include "client/community/events/IParticipateDlgSite.h"
#include "client/community/events/IWelcomeDlgSite.h"

class CRarozedApp;
class ProgramChatWindow;

class ProgramEventSites : public IParticipateDlgSite, public IInteractionQueueSite, public IWelcomeDlgSite
{
public:
    // Both outlive this object.
    ProgramEventSites(CRarozedApp& app, ProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

    bool SendToAuditorium(uint16_t kind, const std::string& text) override;
    std::string PlaceName() override;
    void ResetIdleCount() override;
    bool SendToListedAuditorium(uint16_t kind, const std::string& text) override;
    void Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block) override;
    bool AskYesNo(const std::string& text) override;
    void DownloadTranscript() override;

private:
    bool SendToService(uint32_t serviceId, uint16_t kind, const std::string& text);

    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
};

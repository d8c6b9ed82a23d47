#pragma once
// The broadcast dialog's surroundings in the program: the application's place sends the record,
// the chat window previews it (the promotion over the room, the broadcast page and its preview
// mode) and the pictures' folder is a setting; the boxes are the application's. The site keeps
// the values the dialog starts from at its next opening, and runs the dialog.

#include "client/community/broadcast/BroadcastDlgValues.h"
#include "client/community/broadcast/IBroadcastDlgSite.h"
#include "client/core/commands/IBroadcastCommands.h"

class CRarozedApp;
class ProgramChatWindow;
class ProgramTourSetupSite;

class ProgramBroadcastDlgSite : public IBroadcastDlgSite, public IBroadcastCommands
{
public:
    // Each outlives this object; Browse runs Tour Setup's picture chooser.
    ProgramBroadcastDlgSite(CRarozedApp& app, ProgramChatWindow& chat, ProgramTourSetupSite& tourSetup)
        : m_app(app), m_chat(chat), m_tourSetup(tourSetup)
    {
    }

    // Runs the dialog modally over the chat window.
    void RunBroadcast() override;

    uint32_t SendBroadcast(const ZxBroadcastData& record, bool sendUponConnection) override;
    void ShowPromoPreview(const ZxBroadcastData& record, const std::string& picturePath) override;
    void ShowBroadcast(const std::string& graphicUrl, std::span<const uint8_t> pictureBytes,
                       const std::string& linkUrl, const std::string& text, uint32_t identifier,
                       uint16_t displaySeconds) override;
    bool GetBroadcastLinkMode() override;
    void SetBroadcastLinkMode(bool on) override;
    std::string BroadcastFolder() override;
    void SetBroadcastFolder(const std::string& folder) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    ProgramTourSetupSite& m_tourSetup;
    BroadcastDlgValues m_kept;
};

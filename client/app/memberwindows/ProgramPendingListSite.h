#pragma once
// The pending list's surroundings in the program: the application's place sends the lookups and
// whispers, the automation clients hear the local member's private texts, the instant-message
// settings are its settings, the sound goes to the program's wave player, and received texts
// become lines of the chat window's conversation pages.

#include "client/community/im/IPendingListSite.h"

class CRarozedApp;
class IGestureSound;
class ProgramChatWindow;

class ProgramPendingListSite : public IPendingListSite
{
public:
    // Each outlives this object.
    ProgramPendingListSite(CRarozedApp& app, ProgramChatWindow& chat, IGestureSound& sound)
        : m_app(app), m_chat(chat), m_sound(sound)
    {
    }

    uint32_t SendLookup(const std::string& name) override;
    void NotifyPrivateSay(const std::string& text, const TmblBuffer& data) override;
    bool PlayImSound() override;
    std::string ImSoundFile() override;
    void PlayWave(const uint8_t* data, size_t size) override;
    void AddImLine(uint32_t senderId, const std::string& senderName, const std::string& text,
                   const TmblBuffer& data, const std::string& sentText, const std::string& shownName) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IGestureSound& m_sound;
};

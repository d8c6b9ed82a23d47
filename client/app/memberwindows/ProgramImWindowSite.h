#pragma once
// What the "Send Instant Message" windows reach in the program: the pending list and the
// registry they are kept in, the application's display names and idle count, the resource
// library's gesture switch, and the chat window's palettes.

#include "client/community/im/IImWindowSite.h"

class CMemberWindows;
class CRarozedApp;
class ProgramChatWindow;

class ProgramImWindowSite : public IImWindowSite
{
public:
    // Each outlives this object.
    ProgramImWindowSite(CRarozedApp& app, ProgramChatWindow& chat, CMemberWindows& registry, CPendingList& pending)
        : m_app(app), m_chat(chat), m_registry(registry), m_pending(pending)
    {
    }

    CPendingList* PendingList() override { return &m_pending; }
    CImDlg* GetImWindow(uint32_t key) override;
    void SetImWindow(uint32_t key, CImDlg* window) override;
    std::string DisplayName(const ZxElementData& description) override;
    bool GesturesInIm() override;
    void ResetIdleCount() override;
    CGesturePalette* GesturePalette() override;
    CEmoticonPalette* EmoticonPalette() override;
    std::string GestureFolder() override;
    std::string EmoticonPath() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    CMemberWindows& m_registry;
    CPendingList& m_pending;
};

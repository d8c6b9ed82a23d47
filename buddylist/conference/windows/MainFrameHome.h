#pragma once
// kesto's main frame and buddy panel as the frame's conferences see them.

#include "buddylist/conference/windows/IConferenceHome.h"

class CBuddyPanel;
class CMainFrame;

class MainFrameHome : public IConferenceHome
{
public:
    MainFrameHome(CMainFrame& frame, CBuddyPanel& panel) : m_frame(frame), m_panel(panel) {}

    bool IsServiceUp() override;
    CSettings& Settings() override;
    void SetActive() override;
    void ResetIdleCount() override;
    // Restored when minimised, then to the top.
    void BringForward() override;
    void SendMessageTo(uint32_t member, const std::string& displayName,
                       const std::string& memberName) override;
    void AddPersonOrGroup(const std::string& name) override;
    const CBuddyNode* CurrentNode() override;
    std::vector<const CBuddyNode*> MarkedNodes() override;
    bool CanMessage() override;

private:
    CMainFrame& m_frame;
    CBuddyPanel& m_panel;
};

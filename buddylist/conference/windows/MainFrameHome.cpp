/*
 * Forwards the conferences' requests to the main frame or the buddy panel, both held by reference
 * and so required to outlive this object; while the panel has no window, its queries give null, an
 * empty list or false, and BringForward does nothing without a frame window.
 */
#include "buddylist/conference/windows/MainFrameHome.h"

#include "buddylist/frame/CMainFrame.h"
#include "buddylist/panel/CBuddyPanel.h"

bool MainFrameHome::IsServiceUp()
{
    return m_frame.IsServiceUp();
}

CSettings& MainFrameHome::Settings()
{
    return m_frame.GetSettings();
}

void MainFrameHome::SetActive()
{
    m_frame.SetActive();
}

void MainFrameHome::ResetIdleCount()
{
    m_frame.ResetIdleCount();
}

void MainFrameHome::BringForward()
{
    if (!m_frame.m_hWnd)
        return;
    // Bringing a minimised window to the top would leave it an icon, so it is restored first.
    if (m_frame.IsIconic())
        m_frame.ShowWindow(win::SW_RESTORE);
    m_frame.BringWindowToTop();
}

void MainFrameHome::SendMessageTo(uint32_t member, const std::string& displayName,
                                  const std::string& memberName)
{
    m_frame.SendMessageTo(member, displayName, memberName);
}

void MainFrameHome::AddPersonOrGroup(const std::string& name)
{
    m_panel.AddPersonOrGroup(name);
}

const CBuddyNode* MainFrameHome::CurrentNode()
{
    return m_panel.m_hWnd ? m_panel.GetCurrentNode() : nullptr;
}

std::vector<const CBuddyNode*> MainFrameHome::MarkedNodes()
{
    std::vector<const CBuddyNode*> marked;
    if (!m_panel.m_hWnd)
        return marked;
    // Items without a node are left out, so callers can dereference every entry returned.
    for (const CTreeListItem* item : m_panel.View().GetMarked())
        if (const CBuddyNode* node = item->GetNode())
            marked.push_back(node);
    return marked;
}

bool MainFrameHome::CanMessage()
{
    return m_panel.m_hWnd && m_panel.CanMessage();
}

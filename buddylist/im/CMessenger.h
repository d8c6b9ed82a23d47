#pragma once
// Instant messaging as the main frame and the buddy manager reach it: the manager with its
// registries, and what the frame tells it of the sign-on, the always-on-top flag and the
// advertisement place.

#include "buddylist/im/CIMManager.h"

#include <string>

class CMessenger
{
public:
    void Init(IIMLink& link, IIMSurroundings& surroundings, IIMWindowFactory& windows)
    {
        m_manager.Init(link, surroundings, windows);
    }
    void SetSignedOn(bool signedOn) { m_manager.SetSignedOn(signedOn); }
    void SetTopMost(bool topMost) { m_manager.SetTopMost(topMost); }
    void SetAdBaseUrl(const std::string& url) { m_manager.SetAdBaseUrl(url); }
    // The buddy manager's call: only ever unforced.
    void OpenAdPage() { m_manager.OpenAdPage(false); }
    bool SendIM(uint32_t member, const std::string& displayName, const std::string& memberName)
    {
        return m_manager.SendIM(member, displayName, memberName);
    }
    void CloseAll() { m_manager.CloseAll(); }

    CIMManager& Manager() { return m_manager; }

private:
    CIMManager m_manager;
};

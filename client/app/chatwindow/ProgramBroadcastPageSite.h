#pragma once
// The broadcast page's surroundings in the program: the session's state, the application's
// favourites, openers, link parsers and broadcast-on-display flag, the click report to the
// place's server, and the chat window's idle contents.

#include "client/room/tabs/IBroadcastPageSite.h"

class CRarozedApp;
class ProgramChatWindow;

class ProgramBroadcastPageSite : public IBroadcastPageSite
{
public:
    // Each outlives this object.
    ProgramBroadcastPageSite(CRarozedApp& app, ProgramChatWindow& chat, IPlaceLinkParsers& links)
        : m_app(app), m_chat(chat), m_links(links)
    {
    }

    bool IsConnected() override;
    std::vector<BulletEntry> GetBulletEntries() override;
    void OpenUrlExternal(const std::string& address) override;
    void OpenUrlInView(const std::string& address) override;
    IPlaceLinkParsers& LinkParsers() override { return m_links; }
    void ReportClick(uint32_t identifier) override;
    void SetBroadcastOnDisplay(bool flag) override;
    void HideBroadcast() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IPlaceLinkParsers& m_links;
};

#pragma once
// How the conference client makes kesto's conference windows and invitation dialogs, and the
// screen's cascade metrics for its windows.

#include "platform/gdi/WinGdi.h"
#include "buddylist/conference/IConfWindow.h"

class CAdHostRef;
class IConfFrame;
class IMessageWindowHost;

class ConfWindowFactory : public IConfWindowFactory
{
public:
    // The frame and the host the windows reach outlive them; bannerHost may be null: the windows
    // go without banners.
    ConfWindowFactory(IConfFrame& frame, IMessageWindowHost& host, CAdHostRef* bannerHost = nullptr)
        : m_frame(frame), m_host(host), m_bannerHost(bannerHost)
    {
    }

    std::unique_ptr<IConfWindow> NewConfWindow() override;
    void ShowInvitationFrom(const ConfInvitation& invitation, IConfClient& client) override;
    // The open dialog brought to the top when there is one: at most one is open.
    IInviteToDialog* OpenInviteTo(const std::string& message, const std::string& name, uint32_t conferenceId,
                                  bool keepEmpty, IConfClient& client) override;
    // The caption height as the tolerance; the first place under a caption, a menu and two frames.
    CascadeMetrics GetCascadeMetrics() override;

private:
    IConfFrame& m_frame;
    IMessageWindowHost& m_host;
    CAdHostRef* m_bannerHost;
};

#include "buddylist/messages/IMessageWindowHost.h"

namespace {

class StandInHost : public IMessageWindowHost
{
public:
    const CIniSettings& Settings() override { return m_settings; }
    void PlayAlertSound(const std::string&) override {}
    void StartBlink(int) override {}

private:
    CIniSettings m_settings{std::string()};
};

IMessageWindowHost* g_host = nullptr;

} // namespace

IMessageWindowHost& MessageWindowHost()
{
    static StandInHost standIn;
    return g_host ? *g_host : standIn;
}

void SetMessageWindowHost(IMessageWindowHost* host)
{
    g_host = host;
}

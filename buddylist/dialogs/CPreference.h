#pragma once
// The Preferences sheet: Alerts, Messages/Emoticons and Connectivity. OK checks every page before
// it writes anything, so a refusal followed by Cancel leaves the settings as they were; nothing is
// saved to disk here.

#include "buddylist/dialogs/CAlertsPage.h"
#include "buddylist/dialogs/CConnectivityPage.h"
#include "buddylist/dialogs/CMessagesPage.h"
#include "platform/framework/CPropertySheet.h"

class CIniSettings;
class CSettings;

class CPreference : public win::CPropertySheet
{
public:
    enum Page
    {
        AlertsPage = 0,
        MessagesPage = 1,
        ConnectivityPage = 2
    };

    // connection: where the Connectivity values go; settings: the alerts and messages (the same
    // object in the program).
    CPreference(CSettings& connection, CIniSettings& settings, int firstPage);

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    CSettings& m_connection;
    CIniSettings& m_settings;
    int m_firstPage;
    CAlertsPage m_alerts;
    CMessagesPage m_messages;
    CConnectivityPage m_connectivity;
};

/*
 * Edits the connection and proxy settings on one page, working on copies taken in the constructor.
 * Opening the page turns the stored proxy setting into a mode index, which clicks then change and
 * ApplyLayout uses to decide what is shown and enabled. The ports stay text while they are edited,
 * so bad input can be refused with the text still in place. Check reads the controls and works out
 * the port numbers, and Write copies the results to the settings, so the page must be opened, then
 * checked, then written.
 */
#include "buddylist/dialogs/CConnectivityPage.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/dialogs/CEditNameDlgs.h"
#include "buddylist/dialogs/ConnectivityRules.h"
#include "platform/controls/Controls.h"

using connectivity::ModeIndex;

namespace {

// A button's position here is the value of m_mode, which is cast to ModeIndex, so the order must
// match that enum.
constexpr int kConnectionRadios[] = {CConnectivityPage::kNoProxy, CConnectivityPage::kFtp,
                                     CConnectivityPage::kHttps, CConnectivityPage::kSocks};

} // namespace

CConnectivityPage::CConnectivityPage(const CSettings& settings)
    : win::CPropertyPage(kTemplate), m_server(settings.GetServer()),
      m_port(std::to_string(settings.GetPort())), m_4UserId(settings.Get4UserId()),
      m_5Name(settings.Get5Name()), m_5Password(settings.Get5Password()),
      m_httpsServer(settings.GetHttpsServer()), m_httpsPort(std::to_string(settings.GetHttpsPort())),
      m_community(settings.GetCommunity()), m_protocol(settings.GetProtocol()),
      m_5NamePassword(settings.Get5NamePassword()), m_5NameResolution(settings.Get5NameResolution()),
      m_mode(settings.GetUseSocksProxy())
{
}

win::BOOL CConnectivityPage::OnInitDialog()
{
    win::CPropertyPage::OnInitDialog();
    CheckRadioButton(kSocks4, kSocks5, m_protocol > 0 ? kSocks5 : kSocks4);
    // A stored value outside 0 to 2 still checks a button: 7 selects kResolveBoth, and Read then
    // turns it into 2.
    CheckRadioButton(kResolveRemotely, kResolveBoth,
                     m_5NameResolution <= 0   ? kResolveRemotely
                     : m_5NameResolution == 1 ? kResolveLocally
                                              : kResolveBoth);
    // m_mode holds the settings' own value until this line and a page index after it; Write does
    // the reverse conversion.
    m_mode = connectivity::ModeFromSetting(m_mode);
    for (int index = 0; index < 4; ++index)
        CheckDlgButton(kConnectionRadios[index], index == m_mode ? win::BST_CHECKED : win::BST_UNCHECKED);
    CheckDlgButton(kNamePassword, m_5NamePassword ? win::BST_CHECKED : win::BST_UNCHECKED);
    SendDlgItemMessage(kHttpsServer, win::EM_LIMITTEXT, kHttpsServerLimit);
    SetDlgItemText(kServer, m_server.c_str());
    SetDlgItemText(kPort, m_port.c_str());
    SetDlgItemText(kSocks4UserId, m_4UserId.c_str());
    SetDlgItemText(kSocks5Name, m_5Name.c_str());
    SetDlgItemText(kSocks5Password, m_5Password.c_str());
    SetDlgItemText(kHttpsServer, m_httpsServer.c_str());
    SetDlgItemText(kHttpsPort, m_httpsPort.c_str());
    SetDlgItemText(kCommunity, m_community.c_str());
    // Must follow the button settings above, because the layout is worked out from what is
    // checked.
    ApplyLayout();
    return TRUE;
}

void CConnectivityPage::ApplyLayout()
{
    // These two come from the controls, not from m_protocol and m_5NamePassword, which are out of
    // date between a click and the next Read.
    const bool socks5 = IsDlgButtonChecked(kSocks5) == win::BST_CHECKED;
    const bool namePassword = IsDlgButtonChecked(kNamePassword) == win::BST_CHECKED;
    for (const auto& control : connectivity::Layout(ModeIndex(m_mode), socks5, namePassword)) {
        if (win::CWnd* window = GetDlgItem(control.id)) {
            window->ShowWindow(control.shown ? win::SW_SHOW : win::SW_HIDE);
            window->EnableWindow(control.enabled);
        }
    }
}

win::BOOL CConnectivityPage::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::HIWORD(wParam) == win::BN_CLICKED) {
        const int id = win::LOWORD(wParam);
        // Other clicks, such as those on the name resolution buttons, leave the layout as it is.
        bool relayout = id == kSocks4 || id == kSocks5 || id == kNamePassword;
        for (int index = 0; index < 4; ++index) {
            if (kConnectionRadios[index] == id) {
                m_mode = index;
                relayout = true;
            }
        }
        if (relayout)
            ApplyLayout();
    }
    return win::CPropertyPage::OnCommand(wParam, lParam);
}

void CConnectivityPage::Read()
{
    m_server = GetDlgItemText(kServer);
    m_port = GetDlgItemText(kPort);
    m_4UserId = GetDlgItemText(kSocks4UserId);
    m_5Name = GetDlgItemText(kSocks5Name);
    m_5Password = GetDlgItemText(kSocks5Password);
    m_httpsServer = GetDlgItemText(kHttpsServer);
    m_httpsPort = GetDlgItemText(kHttpsPort);
    m_community = GetDlgItemText(kCommunity);
    m_5NamePassword = IsDlgButtonChecked(kNamePassword) == win::BST_CHECKED;
    m_protocol = IsDlgButtonChecked(kSocks4) == win::BST_CHECKED ? 0 : 1;
    m_5NameResolution = IsDlgButtonChecked(kResolveRemotely) == win::BST_CHECKED  ? 0
                        : IsDlgButtonChecked(kResolveLocally) == win::BST_CHECKED ? 1
                                                                                  : 2;
}

bool CConnectivityPage::Check()
{
    Read();
    // Both ports get a number here, even when the strict test below is not reached, so Write also
    // has one for a proxy that is not in use.
    m_portValue = connectivity::LenientPort(m_port);
    m_httpsPortValue = connectivity::LenientPort(m_httpsPort);
    // Only the proxy in use must be reachable; the other's values are kept as typed.
    const bool socks = m_mode == ModeIndex::SocksProxy, https = m_mode == ModeIndex::HttpsProxy;
    if (!socks && !https)
        return true;
    const std::string& server = socks ? m_server : m_httpsServer;
    const std::string& port = socks ? m_port : m_httpsPort;
    if (server.empty() || port.empty()) {
        ShowListEditBox(m_hWnd, kesto::IDS_ENTER_PROXY);
        return false;
    }
    // The port in use has to pass the strict parser, whose result then replaces the lenient one.
    const auto value = connectivity::ParsePort(port);
    if (!value) {
        ShowListEditBox(m_hWnd, kesto::IDS_PORT_RANGE);
        return false;
    }
    (socks ? m_portValue : m_httpsPortValue) = *value;
    // Name and password are demanded only for SOCKS 5 with the login box checked; under SOCKS 4 or
    // without that box, empty fields do not block the check.
    if (socks && m_protocol == 1 && m_5NamePassword && (m_5Name.empty() || m_5Password.empty())) {
        ShowListEditBox(m_hWnd, kesto::IDS_ENTER_PROXY_LOGIN);
        return false;
    }
    return true;
}

void CConnectivityPage::Write(CSettings& settings) const
{
    settings.SetUseSocksProxy(connectivity::SettingFromMode(ModeIndex(m_mode)));
    settings.SetServer(m_server);
    settings.SetCommunity(m_community);
    settings.SetPort(m_portValue);
    settings.SetProtocol(m_protocol);
    settings.Set4UserId(m_4UserId);
    settings.Set5NamePassword(m_5NamePassword);
    settings.Set5Name(m_5Name);
    settings.Set5Password(m_5Password);
    settings.Set5NameResolution(m_5NameResolution);
    settings.SetHttpsPort(m_httpsPortValue);
    settings.SetHttpsServer(m_httpsServer);
}

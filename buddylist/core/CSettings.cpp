#include "buddylist/core/CSettings.h"

#include "buddylist/core/KestoSecrets.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/core/MemberProfileKey.h"
#include "buddylist/core/PasswordScrambler.h"
#include "buddylist/core/SettingsSections.h"
#include "platform/base/Utf8.h"

namespace {

constexpr const char* kDefaultAwayMessage = "I'm temporarily away from my computer";
constexpr const char* kDefaultInviteMsg = "Please join the conference.";
constexpr const char* kProtocolHandler = "zxbuddy://razerer";
constexpr size_t kShortNameLength = 8;
constexpr int32_t kHidden = 2;

std::string DefaultCommunity()
{
    std::string host;
    LoadResString(host, kesto::IDS_DEFAULT_COMMUNITY);
    return host;
}

} // namespace

CSettings::CSettings()
    : m_protocolHandler(kProtocolHandler), m_awayMessage(kDefaultAwayMessage), m_inviteMsg(kDefaultInviteMsg)
{
}

CSettings::~CSettings() = default;

std::string CSettings::GetString(const char*, const char*, const std::string&)
{
    return {};
}

int32_t CSettings::GetInt(const char*, const char*, int32_t)
{
    return 0;
}

void CSettings::WriteString(const char*, const char*, const std::string&) {}

void CSettings::WriteInt(const char*, const char*, int32_t) {}

std::string CSettings::ShortName(std::string_view memberName)
{
    std::string name(memberName.substr(0, win::CutUtf8(memberName, kShortNameLength)));
    if (name.size() == kShortNameLength && name.rfind('.') == kShortNameLength - 1)
        name.pop_back();
    return name;
}

std::string CSettings::NickNameFor(std::string_view memberName)
{
    const std::string_view beforeAt = memberName.substr(0, memberName.find('@'));
    return std::string(beforeAt.substr(0, win::CutUtf8(beforeAt, kShortNameLength)));
}

std::string CSettings::ListFileNameFor(std::string_view memberName)
{
    return ShortName(memberName) + ".dat";
}

std::string CSettings::GetPersonFileName()
{
    return ShortName(m_lastName) + ".txt";
}

std::string CSettings::UsersEntry()
{
    return m_lastName.empty()
               ? std::string()
               : GetString(SettingsSection::Users, kesto::MemberProfileKey(m_lastName).c_str(), "");
}

std::string CSettings::GetListFileName()
{
    std::string users = UsersEntry();
    if (!users.empty())
        return users;
    return m_lastName.empty() ? std::string() : ListFileNameFor(m_lastName);
}

std::string CSettings::TakeLegacyPassword(const char* section, const char* key, std::string_view secret)
{
    const std::string scrambled = GetString(section, key, "");
    if (scrambled.empty())
        return ReadSecret(secret);
    const std::string clear = UnscramblePassword(scrambled);
    WriteSecret(secret, clear);
    WriteString(section, key, "");
    return clear;
}

void CSettings::Load()
{
    m_mainFile = m_currentFile;
    m_newPerson = 1;
    m_checkSavePass = GetInt(SettingsSection::Settings, "CheckSavePass", 1);
    m_useSocksProxy = GetInt(SettingsSection::Connectivity, "UseSocksProxy", 0);
    m_launchAtStartup = GetInt(SettingsSection::Settings, "LaunchAtStartup", 1);
    m_showSignOn = GetInt(SettingsSection::Settings, "ShowSignOn", 1);
    m_lastName = GetString(SettingsSection::SignOn, "LastName", "");
    m_community = GetString(SettingsSection::SignOn, "Community", DefaultCommunity());
    m_protocolHandler = kProtocolHandler;
    m_server = GetString(SettingsSection::Connectivity, "Server", "");
    m_port = GetInt(SettingsSection::Connectivity, "Port", 1080);
    m_protocol = GetInt(SettingsSection::Connectivity, "Protocol", 0);
    m_4UserId = GetString(SettingsSection::Connectivity, "4UserId", "");
    m_5NamePassword = GetInt(SettingsSection::Connectivity, "5NamePassword", 0);
    m_5Name = GetString(SettingsSection::Connectivity, "5Name", "");
    m_5NameResolution = GetInt(SettingsSection::Connectivity, "5NameResolution", 0);
    m_httpsPort = GetInt(SettingsSection::Connectivity, "HttpsPort", 80);
    m_httpsServer = GetString(SettingsSection::Connectivity, "HttpsServer", "");
    m_idleMinutes = GetInt(SettingsSection::Timer, "Idle", 0);
    m_personCount = GetInt(SettingsSection::Persons, "Num", 0);

    // The passwords come from the secret store; a scrambled one in an old file moves there.
    m_password = m_lastName.empty() ? std::string()
                                    : TakeLegacyPassword(SettingsSection::SignOn, "Password",
                                                         kesto::SignOnPasswordSecret(m_lastName));
    m_5Password =
        TakeLegacyPassword(SettingsSection::Connectivity, "5Password", kesto::kSocks5PasswordSecret);

    if (!m_lastName.empty()) {
        const std::string personFile =
            GetString(SettingsSection::Persons, kesto::MemberProfileKey(m_lastName).c_str(), "");
        if (!personFile.empty()) {
            m_newPerson = 0;
            m_currentFile = UsablePersonFile(personFile);
        }
    }
    LoadUser();
}

void CSettings::LoadUser()
{
    // Away is not kept over a restart; hidden is.
    m_invisible = GetInt(SettingsSection::Settings, "Invisible", 0) >= kHidden ? kHidden : 0;
    m_beepIM = GetInt(SettingsSection::Settings, "BeepIM", 1);
    m_beepConfIM = GetInt(SettingsSection::Settings, "BeepConfIM", 1);
    m_beepBuddy = GetInt(SettingsSection::Settings, "BeepBuddy", 1);
    m_alwaysOnTop = GetInt(SettingsSection::Settings, "AlwaysOnTop", 0);
    m_showOnlineOnly = GetInt(SettingsSection::Settings, "ShowOnlineOnly", 0);
    m_statusBar = GetInt(SettingsSection::Settings, "StatusBar", 1);
    m_windowRect.left = GetInt(SettingsSection::Settings, "Left", 0);
    m_windowRect.top = GetInt(SettingsSection::Settings, "Top", 0);
    m_windowRect.right = GetInt(SettingsSection::Settings, "Right", 10);
    m_windowRect.bottom = GetInt(SettingsSection::Settings, "Bottom", 10);
    m_awayMessage = GetString(SettingsSection::Messages, "AwayMessage", kDefaultAwayMessage);
    m_awayEmail = GetString(SettingsSection::Messages, "AwayEmail", m_lastName);
    m_showAwayMsg = GetInt(SettingsSection::Messages, "ShowAwayMsg", 1);
    m_inviteMsg = GetString(SettingsSection::Messages, "InviteMsg", kDefaultInviteMsg);
    m_inviteNickName = GetString(SettingsSection::Messages, "InviteNickName", "");
    if (m_inviteNickName.empty())
        m_inviteNickName = NickNameFor(m_lastName);
    m_showInviteMsg = GetInt(SettingsSection::Messages, "ShowInviteMsg", 1);
    m_listChanged = GetInt(SettingsSection::General, "ListChanged", 1);
}

void CSettings::Save()
{
    const std::string remembered = m_currentFile;
    m_currentFile = m_mainFile;
    WriteInt(SettingsSection::Settings, "LaunchAtStartup", m_launchAtStartup);
    WriteInt(SettingsSection::Connectivity, "UseSocksProxy", m_useSocksProxy);
    WriteString(SettingsSection::Connectivity, "Server", m_server);
    WriteString(SettingsSection::SignOn, "Community", m_community);
    WriteInt(SettingsSection::Connectivity, "Port", m_port);
    WriteInt(SettingsSection::Connectivity, "Protocol", m_protocol);
    WriteString(SettingsSection::Connectivity, "4UserId", m_4UserId);
    WriteInt(SettingsSection::Connectivity, "5NamePassword", m_5NamePassword);
    WriteString(SettingsSection::Connectivity, "5Name", m_5Name);
    WriteString(SettingsSection::Connectivity, "HttpsServer", m_httpsServer);
    WriteInt(SettingsSection::Connectivity, "HttpsPort", m_httpsPort);
    WriteString(SettingsSection::Connectivity, "5Password", "");
    WriteSecret(kesto::kSocks5PasswordSecret, m_5Password);
    WriteInt(SettingsSection::Connectivity, "5NameResolution", m_5NameResolution);
    SaveSignOn();
    if (m_newPerson != 0 && !m_lastName.empty()) {
        const std::string personFile = GetPersonFileName();
        WriteInt(SettingsSection::Persons, "Num", ++m_personCount);
        WriteString(SettingsSection::Persons, kesto::MemberProfileKey(m_lastName).c_str(), personFile);
        m_currentFile = personFile;
        m_newPerson = 0;
    } else {
        m_currentFile = remembered;
    }
    SaveUser();
}

void CSettings::SaveSignOn()
{
    m_currentFile = m_mainFile;
    WriteInt(SettingsSection::Settings, "ShowSignOn", m_showSignOn);
    WriteString(SettingsSection::SignOn, "LastName", m_lastName);
    WriteString(SettingsSection::SignOn, "Password", "");
    if (!m_lastName.empty())
        WriteSecret(kesto::SignOnPasswordSecret(m_lastName), m_showSignOn != 0 ? std::string() : m_password);
}

void CSettings::SaveUser()
{
    WriteInt(SettingsSection::Settings, "Invisible", m_invisible);
    WriteInt(SettingsSection::Settings, "BeepIM", m_beepIM);
    WriteInt(SettingsSection::Settings, "BeepConfIM", m_beepConfIM);
    WriteInt(SettingsSection::Settings, "BeepBuddy", m_beepBuddy);
    WriteInt(SettingsSection::Settings, "AlwaysOnTop", m_alwaysOnTop);
    WriteInt(SettingsSection::Settings, "ShowOnlineOnly", m_showOnlineOnly);
    WriteInt(SettingsSection::Settings, "StatusBar", m_statusBar);
    WriteString(SettingsSection::Settings, "LastFile", GetListFileName());
    WriteInt(SettingsSection::Settings, "Left", m_windowRect.left);
    WriteInt(SettingsSection::Settings, "Top", m_windowRect.top);
    WriteInt(SettingsSection::Settings, "Right", m_windowRect.right);
    WriteInt(SettingsSection::Settings, "Bottom", m_windowRect.bottom);
    WriteString(SettingsSection::Messages, "AwayMessage", m_awayMessage);
    WriteString(SettingsSection::Messages, "AwayEmail", m_awayEmail);
    WriteInt(SettingsSection::Messages, "ShowAwayMsg", m_showAwayMsg);
    WriteString(SettingsSection::Messages, "InviteMsg", m_inviteMsg);
    WriteString(SettingsSection::Messages, "InviteNickName", m_inviteNickName);
    WriteInt(SettingsSection::Messages, "ShowInviteMsg", m_showInviteMsg);
    WriteInt(SettingsSection::General, "ListChanged", m_listChanged);
}

int32_t CSettings::GetFlag(const char* key)
{
    return GetInt(SettingsSection::Settings, key, 1) != 0 ? 1 : 0;
}

void CSettings::SetFlag(const char* key, int32_t v)
{
    WriteInt(SettingsSection::Settings, key, v != 0 ? 1 : 0);
}

int32_t CSettings::GetShowMinInfo()
{
    return GetFlag("showmininfo");
}

void CSettings::SetShowMinInfo(int32_t v)
{
    SetFlag("showmininfo", v);
}

int32_t CSettings::GetShowExitDlg()
{
    return GetFlag("showExitDlg");
}

void CSettings::SetShowExitDlg(int32_t v)
{
    SetFlag("showExitDlg", v);
}

int32_t CSettings::GetShowSwitchDlg()
{
    return GetFlag("showSwitchDlg");
}

void CSettings::SetShowSwitchDlg(int32_t v)
{
    SetFlag("showSwitchDlg", v);
}

/*
 * Holds the settings in memory and moves them between the main file, the member's person file and
 * the secret store. The table in Keys ties entries to members, and the profile helpers run over it
 * one group at a time, with passwords, window position and list file handled by hand between the
 * groups. The virtual read and write calls reach the file named by m_currentFile, which Load and
 * Save switch on the way, so the order of their steps decides which file each value belongs to.
 */
#include "buddylist/core/CSettings.h"

#include "buddylist/core/KestoSecrets.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/core/MemberProfileKey.h"
#include "buddylist/core/PasswordScrambler.h"
#include "buddylist/core/SettingsSections.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Utf8.h"

namespace {

constexpr const char* kDefaultAwayMessage = "I'm temporarily away from my computer";
constexpr const char* kDefaultInviteMsg = "Please join the conference.";
constexpr const char* kProtocolHandler = "zxbuddy://razerer";
constexpr size_t kShortNameLength = 8;
// Stored values from this one up count as hidden; LoadUser turns lower ones into 0.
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

// The base class stores nothing: reads give empty text or 0, ignoring even the default passed in,
// and writes vanish. A derived class has to override these four calls for settings to last.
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
    // A point left at the end by the cut is dropped, so that an extension does not follow it
    // directly: "john.do.e" is cut to "john.do." and becomes "john.do". A name shorter than eight
    // bytes keeps its last point.
    if (name.size() == kShortNameLength && name.rfind('.') == kShortNameLength - 1)
        name.pop_back();
    return name;
}

std::string CSettings::NickNameFor(std::string_view memberName)
{
    // Without an '@' find gives npos and the whole name is used. "longmember@host" becomes
    // "longmemb".
    const std::string_view beforeAt = memberName.substr(0, memberName.find('@'));
    return std::string(beforeAt.substr(0, win::CutUtf8(beforeAt, kShortNameLength)));
}

std::string CSettings::ListFileNameFor(std::string_view memberName)
{
    return ShortName(memberName) + ".dat";
}

// This plain form does not look for other members with the same short name; an override can.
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

// An entry under Users wins over the name derived from the member. With no member signed on the
// answer is empty, which callers have to expect.
std::string CSettings::GetListFileName()
{
    std::string users = UsersEntry();
    if (!users.empty())
        return users;
    return m_lastName.empty() ? std::string() : ListFileNameFor(m_lastName);
}

// Reads the current file, so Load calls it while the main file is still current. A scrambled entry
// takes precedence over the secret already stored and replaces it.
std::string CSettings::TakeLegacyPassword(const char* section, const char* key, std::string_view secret)
{
    const std::string scrambled = GetString(section, key, "");
    if (scrambled.empty())
        return ReadSecret(secret);
    const std::string clear = UnscramblePassword(scrambled);
    // The secret is written before the old entry is blanked: if the program stops between the two,
    // the entry is still there to be moved at the next load.
    WriteSecret(secret, clear);
    WriteString(section, key, "");
    return clear;
}

// A row points to a number member or to a text member, the other pointer being null. Its group
// decides when it is read and written and therefore in which file it lands, so a new key needs the
// group of the right file as well as the right section. AwayEmail's function uses m_lastName, so
// the sign-on group has to be read before the group that holds AwayEmail, as Load does.
std::span<const CSettings::Key> CSettings::Keys()
{
    using S = CSettings;
    using Section = SettingsSection;
    // The full range of int32_t, so the rows using these set no narrower bounds.
    constexpr int32_t lo = INT32_MIN, hi = INT32_MAX;
    // By the step that writes them, each in the order a new file lists it.
    static const Key keys[] = {
        // The main file, before the SOCKS5 password's place.
        {Section::Settings, "LaunchAtStartup", &S::m_launchAtStartup, nullptr, 1},
        {Section::Connectivity, "UseSocksProxy", &S::m_useSocksProxy, nullptr, 0},
        {Section::Connectivity, "Server", nullptr, &S::m_server},
        {Section::SignOn, "Community", nullptr, &S::m_community, 0, "", lo, hi, nullptr, nullptr,
         [](const S&) { return DefaultCommunity(); }},
        {Section::Connectivity, "Port", &S::m_port, nullptr, 1080},
        {Section::Connectivity, "Protocol", &S::m_protocol, nullptr, 0},
        {Section::Connectivity, "4UserId", nullptr, &S::m_4UserId},
        {Section::Connectivity, "5NamePassword", &S::m_5NamePassword, nullptr, 0},
        {Section::Connectivity, "5Name", nullptr, &S::m_5Name},
        {Section::Connectivity, "HttpsServer", nullptr, &S::m_httpsServer},
        {Section::Connectivity, "HttpsPort", &S::m_httpsPort, nullptr, 80},
        {Section::Settings, "CheckSavePass", &S::m_checkSavePass, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, true},
        {Section::Timer, "Idle", &S::m_idleMinutes, nullptr, 0, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, true},
        // Registered with the person's file when a new member saves.
        {Section::Persons, "Num", &S::m_personCount, nullptr, 0, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, true},
        // The main file, after it.
        {Section::Connectivity, "5NameResolution", &S::m_5NameResolution, nullptr, 0, "", lo, hi, nullptr, nullptr,
         nullptr, nullptr, nullptr, false, kMainKeysAfterPassword},
        // The sign-on.
        {Section::Settings, "ShowSignOn", &S::m_showSignOn, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, false, kSignOnKeys},
        {Section::SignOn, "LastName", nullptr, &S::m_lastName, 0, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, false, kSignOnKeys},
        // The person's file, before the list file and the window.
        {Section::Settings, "Invisible", &S::m_invisible, nullptr, 0, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, false, kUserKeys},
        {Section::Settings, "BeepIM", &S::m_beepIM, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, false, kUserKeys},
        {Section::Settings, "BeepConfIM", &S::m_beepConfIM, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, false, kUserKeys},
        {Section::Settings, "BeepBuddy", &S::m_beepBuddy, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, false, kUserKeys},
        {Section::Settings, "AlwaysOnTop", &S::m_alwaysOnTop, nullptr, 0, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, false, kUserKeys},
        {Section::Settings, "ShowOnlineOnly", &S::m_showOnlineOnly, nullptr, 0, "", lo, hi, nullptr, nullptr,
         nullptr, nullptr, nullptr, false, kUserKeys},
        {Section::Settings, "StatusBar", &S::m_statusBar, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr, nullptr,
         nullptr, false, kUserKeys},
        // The person's file, after them.
        {Section::Messages, "AwayMessage", nullptr, &S::m_awayMessage, 0, kDefaultAwayMessage, lo, hi, nullptr,
         nullptr, nullptr, nullptr, nullptr, false, kUserKeysAfterWindow},
        // An address the away answers carry to others: the lower-case name the server knows.
        {Section::Messages, "AwayEmail", nullptr, &S::m_awayEmail, 0, "", lo, hi, nullptr, nullptr,
         [](const S& s) { return ZxMemberKey::normalised(s.m_lastName); }, nullptr, nullptr, false,
         kUserKeysAfterWindow},
        {Section::Messages, "ShowAwayMsg", &S::m_showAwayMsg, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, false, kUserKeysAfterWindow},
        {Section::Messages, "InviteMsg", nullptr, &S::m_inviteMsg, 0, kDefaultInviteMsg, lo, hi, nullptr, nullptr,
         nullptr, nullptr, nullptr, false, kUserKeysAfterWindow},
        {Section::Messages, "InviteNickName", nullptr, &S::m_inviteNickName, 0, "", lo, hi, nullptr, nullptr,
         nullptr, nullptr, nullptr, false, kUserKeysAfterWindow},
        {Section::Messages, "ShowInviteMsg", &S::m_showInviteMsg, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, false, kUserKeysAfterWindow},
        {Section::General, "ListChanged", &S::m_listChanged, nullptr, 1, "", lo, hi, nullptr, nullptr, nullptr,
         nullptr, nullptr, false, kUserKeysAfterWindow},
    };
    return keys;
}

void CSettings::Load()
{
    // The caller has to make the main file current before Load; the path is kept here because the
    // current file may change below.
    m_mainFile = m_currentFile;
    // The member counts as new until a Persons entry is found; Save registers a member only while
    // this is set.
    m_newPerson = 1;
    m_protocolHandler = kProtocolHandler;
    // The sign-on group brings in m_lastName, on which the password and the person file below
    // depend.
    for (int group : {kMainKeys, kMainKeysAfterPassword, kSignOnKeys})
        win::profile::ReadKeys(*this, Keys(), group);

    // The passwords come from the secret store; a scrambled one in an old file moves there.
    m_password = m_lastName.empty() ? std::string()
                                    : TakeLegacyPassword(SettingsSection::SignOn, "Password",
                                                         kesto::SignOnPasswordSecret(m_lastName));
    // This password belongs to the proxy and not to a member, so it is read even when no member
    // name is known.
    m_5Password =
        TakeLegacyPassword(SettingsSection::Connectivity, "5Password", kesto::kSocks5PasswordSecret);

    if (!m_lastName.empty()) {
        const std::string personFile =
            GetString(SettingsSection::Persons, kesto::MemberProfileKey(m_lastName).c_str(), "");
        if (!personFile.empty()) {
            m_newPerson = 0;
            // From here on reads go to the person file. A member without an entry stays on the
            // main file, and LoadUser reads the user keys there.
            m_currentFile = UsablePersonFile(personFile);
        }
    }
    LoadUser();
}

void CSettings::LoadUser()
{
    win::profile::ReadKeys(*this, Keys(), kUserKeys);
    // Away is not kept over a restart; hidden is.
    m_invisible = m_invisible >= kHidden ? kHidden : 0;
    // With nothing stored the rectangle becomes 0, 0, 10, 10.
    m_windowRect.left = GetInt(SettingsSection::Settings, "Left", 0);
    m_windowRect.top = GetInt(SettingsSection::Settings, "Top", 0);
    m_windowRect.right = GetInt(SettingsSection::Settings, "Right", 10);
    m_windowRect.bottom = GetInt(SettingsSection::Settings, "Bottom", 10);
    win::profile::ReadKeys(*this, Keys(), kUserKeysAfterWindow);
    // Has to follow the group above, which reads any stored nickname; only an empty one is derived
    // from the member name.
    if (m_inviteNickName.empty())
        m_inviteNickName = NickNameFor(m_lastName);
}

void CSettings::Save()
{
    // For a registered member this is the person file; it is put back once the main file has been
    // written.
    const std::string remembered = m_currentFile;
    m_currentFile = m_mainFile;
    win::profile::WriteKeys(*this, Keys(), kMainKeys);
    // Blanks any scrambled entry from an old file, between the two key groups so that the entry
    // keeps its place in the file; the password itself goes to the secret store.
    WriteString(SettingsSection::Connectivity, "5Password", "");
    WriteSecret(kesto::kSocks5PasswordSecret, m_5Password);
    win::profile::WriteKeys(*this, Keys(), kMainKeysAfterPassword);
    SaveSignOn();
    if (m_newPerson != 0 && !m_lastName.empty()) {
        const std::string personFile = GetPersonFileName();
        // The count goes up once for each member registered here: from 0, the first gives Num 1.
        WriteInt(SettingsSection::Persons, "Num", ++m_personCount);
        // The entry must be written before SaveUser. SaveUser asks for the list file name after
        // writing to the person file, and an override that avoids existing files, such as the one
        // in CIniSettings, would then find "anna.txt" taken and answer with "anna1".
        WriteString(SettingsSection::Persons, kesto::MemberProfileKey(m_lastName).c_str(), personFile);
        m_currentFile = personFile;
        // Keeps the next Save from registering and counting the same member again.
        m_newPerson = 0;
    } else {
        m_currentFile = remembered;
    }
    SaveUser();
}

// Leaves the main file current. Anyone who goes on to write person values has to switch back, as
// Save does.
void CSettings::SaveSignOn()
{
    m_currentFile = m_mainFile;
    win::profile::WriteKeys(*this, Keys(), kSignOnKeys);
    WriteString(SettingsSection::SignOn, "Password", "");
    // The password is kept only when the sign-on is not to be shown; otherwise an empty text
    // replaces it. Secrets are named by member, so without a member name nothing is written.
    if (!m_lastName.empty())
        WriteSecret(kesto::SignOnPasswordSecret(m_lastName), m_showSignOn != 0 ? std::string() : m_password);
}

// Writes to whatever file is current, so the person file must have been selected first; Save does
// that on both of its branches.
void CSettings::SaveUser()
{
    win::profile::WriteKeys(*this, Keys(), kUserKeys);
    WriteString(SettingsSection::Settings, "LastFile", GetListFileName());
    WriteInt(SettingsSection::Settings, "Left", m_windowRect.left);
    WriteInt(SettingsSection::Settings, "Top", m_windowRect.top);
    WriteInt(SettingsSection::Settings, "Right", m_windowRect.right);
    WriteInt(SettingsSection::Settings, "Bottom", m_windowRect.bottom);
    win::profile::WriteKeys(*this, Keys(), kUserKeysAfterWindow);
}

// Read from the current file at each call and not held in a member. A missing entry counts as 1,
// and any other value than 0 is answered as 1.
int32_t CSettings::GetFlag(const char* key)
{
    return GetInt(SettingsSection::Settings, key, 1) != 0 ? 1 : 0;
}

// Written at once, without waiting for Save, and reduced to 0 or 1: a value of 5 is stored as 1.
void CSettings::SetFlag(const char* key, int32_t v)
{
    WriteInt(SettingsSection::Settings, key, v != 0 ? 1 : 0);
}

// This pair and the two below follow the current file, so once Load has switched to a person file
// each member has separate answers.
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

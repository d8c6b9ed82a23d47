/*
 * Puts the storage calls of CSettings on INI files and the secret store. GetString, GetInt and the
 * write calls reach whichever file is current, while ReadMain stays on the main file, where the
 * Persons and Users entries lie. Load makes the main file current and runs CSettings::Load, which
 * may switch to the person file; the alert and emoticon values are then read from the file left
 * current, and Save follows the same order.
 */
#include "buddylist/core/CIniSettings.h"

#include "buddylist/core/KestoFolder.h"
#include "buddylist/core/MemberProfileKey.h"
#include "buddylist/core/SettingsSections.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/StrCase.h"
#include "platform/profile/Profile.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr const char* kProgramName = "kesto";
constexpr const char* kMessageAlertDefault = "ImAlert.wav";
constexpr const char* kPeopleEntryAlertDefault = "BuddyIn.wav";
constexpr const char* kEmoFileDefault = "default.emo";
constexpr unsigned kSettingsFileMode = 0600;
constexpr win::DWORD kTextBuffer = 255; // the old buffer: 254 bytes and the terminator

// Any failure of stat counts as absent, not just a missing file.
bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string Stem(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

// The values of a section, from its "key=value" list.
std::vector<std::string> SectionValues(const char* section, const std::string& file)
{
    std::vector<char> buffer(64 * 1024);
    const win::DWORD n =
        win::GetPrivateProfileSection(section, buffer.data(), win::DWORD(buffer.size()), file.c_str());
    std::vector<std::string> values;
    // Entries lie end to end, each closed by a zero byte: for "a=1", "b=2" and n = 8, at goes 0,
    // 4, 8 and the loop ends.
    for (size_t at = 0; at < n;) {
        const std::string entry(buffer.data() + at);
        at += entry.size() + 1;
        // The first '=' splits, so a value may hold more of them; an entry without one is left
        // out.
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            values.push_back(entry.substr(equals + 1));
    }
    return values;
}

} // namespace

CIniSettings::CIniSettings(std::string programFolder) : m_programFolder(std::move(programFolder)) {}

CIniSettings::~CIniSettings() = default;

std::string CIniSettings::MainSettingsFile()
{
    return kesto::Folder() + "/" + kProgramName + ".ini";
}

std::string CIniSettings::GetString(const char* section, const char* key, const std::string& def)
{
    char buffer[kTextBuffer];
    // Asking with an empty default makes a missing key and an empty value look alike, so both end
    // in def.
    win::GetPrivateProfileString(section, key, "", buffer, kTextBuffer, GetCurrentFile().c_str());
    return buffer[0] ? std::string(buffer) : def;
}

int32_t CIniSettings::GetInt(const char* section, const char* key, int32_t def)
{
    return static_cast<int32_t>(win::GetPrivateProfileInt(section, key, def, GetCurrentFile().c_str()));
}

void CIniSettings::WriteString(const char* section, const char* key, const std::string& text)
{
    const std::string& file = GetCurrentFile();
    // Without a current file the write is dropped quietly.
    if (file.empty())
        return;
    // The profile functions would make a new file readable by all.
    if (!FileExists(file)) {
        kesto::Folder();
        // An empty file with the private mode goes in first, so the profile call below edits an
        // existing file; the mode of a file already there is not touched.
        win::files::ReplaceFile(file, "", kSettingsFileMode);
    }
    win::WritePrivateProfileString(section, key, text.c_str(), file.c_str());
}

void CIniSettings::WriteInt(const char* section, const char* key, int32_t value)
{
    // Going through WriteString gives numbers the same file creation and the same drop without a
    // file.
    WriteString(section, key, std::to_string(value));
}

std::string CIniSettings::ReadMain(const char* section, const std::string& key)
{
    char buffer[kTextBuffer];
    win::GetPrivateProfileString(section, key.c_str(), "", buffer, kTextBuffer, GetMainFile().c_str());
    return buffer;
}

std::string CIniSettings::Resolved(const std::string& value) const
{
    return kesto::ResolveDataFile(value, m_programFolder);
}

void CIniSettings::Load()
{
    // Must come before CSettings::Load, which takes the current file as the main file.
    SetCurrentFile(MainSettingsFile());
    CSettings::Load();
    // A registered member's person file is current by now, so these values are per member; for
    // others they come from the main file.
    m_messageAlertFile =
        Resolved(GetString(SettingsSection::Alerts, "MessageAlertFile", kMessageAlertDefault));
    m_confMessageAlertFile =
        Resolved(GetString(SettingsSection::Alerts, "ConfMessageAlertFile", kMessageAlertDefault));
    m_blinkOnMessage = GetInt(SettingsSection::Alerts, "BlinkOnMessage", 1);
    m_blinkOnConfMessage = GetInt(SettingsSection::Alerts, "BlinkOnConfMessage", 1);
    m_peopleEntryAlertFile =
        Resolved(GetString(SettingsSection::Alerts, "PeopleEntryAlertFile", kPeopleEntryAlertDefault));
    m_blinkOnPeopleEntry = GetInt(SettingsSection::Alerts, "BlinkOnPeopleEntry", 1);
    m_emoFile = Resolved(GetString(SettingsSection::Emoticons, "EmoFile", kEmoFileDefault));
    m_playEmo = GetInt(SettingsSection::Emoticons, "PlayEmo", 1);
    m_maxEmo = GetInt(SettingsSection::Emoticons, "MaxEmo", 5);
}

void CIniSettings::Save()
{
    // Must run first: it registers a new member and leaves the person file current for the writes
    // below.
    CSettings::Save();
    WriteString(SettingsSection::Alerts, "MessageAlertFile", m_messageAlertFile);
    WriteString(SettingsSection::Alerts, "ConfMessageAlertFile", m_confMessageAlertFile);
    WriteInt(SettingsSection::Alerts, "BlinkOnMessage", m_blinkOnMessage);
    WriteInt(SettingsSection::Alerts, "BlinkOnConfMessage", m_blinkOnConfMessage);
    WriteString(SettingsSection::Alerts, "PeopleEntryAlertFile", m_peopleEntryAlertFile);
    WriteInt(SettingsSection::Alerts, "BlinkOnPeopleEntry", m_blinkOnPeopleEntry);
    WriteString(SettingsSection::Emoticons, "EmoFile", m_emoFile);
    WriteInt(SettingsSection::Emoticons, "PlayEmo", m_playEmo);
    WriteInt(SettingsSection::Emoticons, "MaxEmo", m_maxEmo);
}

// CSettings::Load passes the Persons entry through here before making it current;
// GetPersonFileName treats the entry the same way, so both name one file.
std::string CIniSettings::UsablePersonFile(const std::string& stored)
{
    return kesto::KeepInFolder(stored);
}

std::string CIniSettings::GetPersonFileName()
{
    const std::string& member = GetLastName();
    const std::string stored =
        member.empty() ? std::string() : ReadMain(SettingsSection::Persons, kesto::MemberProfileKey(member));
    if (!stored.empty())
        return kesto::KeepInFolder(stored);
    const std::string shortName = kesto::SafeFileName(ShortName(member));
    const std::vector<std::string> named = SectionValues(SettingsSection::Persons, GetMainFile());
    // Short names collide easily: "alexander1" and "alexander2" both shorten to "alexande", so the
    // second member gets "alexande1.txt".
    for (uint64_t n = 0;; ++n) {
        const std::string candidate = kesto::PathInFolder(shortName + (n ? std::to_string(n) : "") + ".txt");
        // The entries are checked besides the disk because a registered file may not exist yet,
        // and without regard to case, so "Ann.txt" blocks "ann.txt".
        const bool taken =
            FileExists(candidate) || std::any_of(named.begin(), named.end(), [&](const std::string& v) {
                return win::EqualsNoCase(FileName(kesto::KeepInFolder(v)), FileName(candidate));
            });
        if (!taken)
            return candidate;
    }
}

std::string CIniSettings::GetListFileName()
{
    const std::string& member = GetLastName();
    if (member.empty())
        return {};
    const std::string users = ReadMain(SettingsSection::Users, kesto::MemberProfileKey(member));
    if (!users.empty())
        return FileName(kesto::KeepInFolder(users));
    // Following the person file keeps numbered members apart: "alexande1.txt" gives
    // "alexande1.dat".
    return Stem(GetPersonFileName()) + ".dat";
}

std::string CIniSettings::ReadSecret(std::string_view name)
{
    return win::secrets::Get(name).value_or(std::string());
}

void CIniSettings::WriteSecret(std::string_view name, const std::string& value)
{
    // An empty value removes the secret, which ReadSecret then reports as empty again; saving an
    // empty password thus forgets it.
    if (value.empty())
        win::secrets::Erase(name);
    else
        win::secrets::Set(name, value);
}

// The identity block of the settings record: one identity per community server host, kept in
// the registry below HKEY_CURRENT_USER\Software\VOzeda\Identity\<host>\<nickname>, with the
// nickname per host and a read-only fallback in the settings file's "Identity-<host>" sections.

#include "client/core/settings/CAppSettings.h"

#include "client/core/settings/AppFilePath.h"
#include "client/core/settings/IEditionSource.h"
#include "platform/profile/ProfileNames.h"
#include "client/core/settings/Utf8Cut.h"
#include "platform/profile/Profile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using win::DWORD;
using win::HKEY;
using win::LONG;

namespace {

// Size in bytes of the buffers that receive enumerated key names.
constexpr DWORD kNameBuffer = 1024;
// Loading and saving share this limit: a save cuts each text to 1023 bytes, leaving room for the
// terminator in the buffer a load reads into.
constexpr LONG kValueBuffer = 1024;
constexpr size_t kMaxBlankFree = 255;

// Pairs a registry subkey with the member that holds its text. Loading and saving both walk the
// table below, so a new entry is handled by both; ReadIdentitySection lists its fields by hand and
// needs its own line.
struct IdentityValue
{
    const char* subkey;
    std::string CAppSettings::*text; // null for SelFace
};

// The registry table, in the order a save stores it.
constexpr IdentityValue kIdentityValues[] = {
    {"Name", &CAppSettings::Name},
    {"Address", &CAppSettings::Address},
    {"Email", &CAppSettings::Email},
    {"PictureNormal", &CAppSettings::PictureNormal},
    {"PictureHappy", &CAppSettings::PictureHappy},
    {"PictureAngry", &CAppSettings::PictureAngry},
    {"PictureSad", &CAppSettings::PictureSad},
    {"SelFace", nullptr},
    {"Gender", &CAppSettings::Gender},
    {"Hobbies", &CAppSettings::Hobbies},
    {"Occupation", &CAppSettings::Occupation},
    {"PersQuote", &CAppSettings::PersQuote},
};

// Closes the keys it holds when it goes, in reverse order of opening.
class KeyChain
{
public:
    ~KeyChain()
    {
        for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it)
            win::RegCloseKey(*it);
    }
    // An empty chain stands for HKEY_CURRENT_USER, so each successful Open or Create goes one
    // level deeper.
    HKEY last() const { return m_keys.empty() ? win::HKEY_CURRENT_USER : m_keys.back(); }
    bool Open(const std::string& name) { return Add(win::RegOpenKey(last(), name.c_str(), &m_next)); }
    bool Create(const std::string& name) { return Add(win::RegCreateKey(last(), name.c_str(), &m_next)); }

private:
    // Only a key that was really opened is recorded, so a failure leaves the earlier keys to be
    // closed as usual.
    bool Add(LONG result)
    {
        if (result != win::ERROR_SUCCESS)
            return false;
        m_keys.push_back(m_next);
        return true;
    }
    std::vector<HKEY> m_keys;
    HKEY m_next = nullptr;
};

// Opens Software, then opens or creates VOzeda, Identity and the host.
bool OpenHostKey(KeyChain& keys, const std::string& host)
{
    // Stops at the first failure; the keys opened so far stay with the caller's chain. A load also
    // comes through here, so it too creates the host key.
    return keys.Open("Software") && keys.Create("VOzeda") && keys.Create("Identity") &&
           keys.Create(EscapeProfileName(host));
}

} // namespace

// Drops spaces only, then cuts to 255 bytes at a character boundary. "Ann Lee" and "AnnLee"
// therefore share one identity key.
void CAppSettings::RemoveBlanks(std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    text = std::string(CutUtf8(out, kMaxBlankFree));
}

// Looks for the nickname's key among the host's subkeys and copies the values the table knows into
// their fields; without such a key the settings file is consulted.
void CAppSettings::LoadIdentitySettings()
{
    KeyChain keys;
    if (!OpenHostKey(keys, ServerHost()))
        return;
    // Borrowed from the chain, which closes it on return; it must not be closed here.
    const HKEY hostKey = keys.last();

    // These steps must match those in SaveIdentitySettings, or a saved identity is not found
    // again. They work on a copy, so the nickname keeps its spaces.
    std::string key = nickname;
    RemoveBlanks(key);
    key = EscapeProfileName(key);

    bool found = false;
    char name[kNameBuffer];
    for (DWORD index = 0;
         !key.empty() && win::RegEnumKey(hostKey, index, name, kNameBuffer) == win::ERROR_SUCCESS; ++index) {
        if (key != name)
            continue; // the nickname key matches with its case
        HKEY identity;
        if (win::RegOpenKey(hostKey, name, &identity) != win::ERROR_SUCCESS)
            break;
        // Set before any value is read: an identity key without values still keeps the fallback
        // from running.
        found = true;
        char subkey[kNameBuffer];
        for (DWORD i = 0; win::RegEnumKey(identity, i, subkey, kNameBuffer) == win::ERROR_SUCCESS; ++i) {
            char value[kValueBuffer];
            // The query takes the buffer size in and writes the value's size back, so it is set
            // anew for each subkey.
            LONG size = kValueBuffer;
            if (win::RegQueryValue(identity, subkey, value, &size) != win::ERROR_SUCCESS)
                break;
            const std::string text(value, size > 0 ? std::strlen(value) : 0);
            for (const IdentityValue& v : kIdentityValues) {
                if (std::string_view(subkey) != v.subkey)
                    continue;
                // Text that is not a number gives 0 here. The range is not checked on loading;
                // GetSelectedFacePicture turns an unknown number into 1.
                if (v.text)
                    this->*v.text = text;
                else
                    SelFace = std::atoi(text.c_str());
            }
        }
        // This handle is outside the chain. The break above leaves only the value loop, so the
        // close is still reached.
        win::RegCloseKey(identity);
    }
    if (!found)
        ReadIdentitySection();
}

// Writes every table entry below the nickname's key, creating that key if needed. Both parameters
// are ignored.
void CAppSettings::SaveIdentitySettings(int /*flag1*/, int /*flag2*/)
{
    std::string key = nickname;
    RemoveBlanks(key);
    // Without a nickname the values would land in the host key itself, beside the identities.
    if (key.empty())
        return;
    KeyChain keys;
    if (!OpenHostKey(keys, ServerHost()) || !keys.Create(EscapeProfileName(key)))
        return;
    for (const IdentityValue& v : kIdentityValues) {
        std::string text;
        // A face number outside 1 to 4 is stored as 1, so 7 becomes "1".
        if (v.text)
            // Cut to what a load reads back, so one long text cannot end the reading of the rest.
            text = std::string(CutUtf8(this->*v.text, size_t(kValueBuffer) - 1));
        else
            text = std::to_string(SelFace >= 1 && SelFace <= 4 ? SelFace : 1);
        win::RegSetValue(keys.last(), v.subkey, win::REG_SZ, text.c_str(), DWORD(text.size()));
    }
}

// Replaces all identity fields at once: a missing entry gives empty text, or face 1. Several entry
// names differ from the registry's, such as "Normal" for PictureNormal and "Personal Quote" for
// PersQuote.
void CAppSettings::ReadIdentitySection()
{
    if (IdentitySectionExists(ServerHost()) == 0)
        return;
    const char* const section = "Identity";
    Name = GetString(section, "Name", "");
    Address = GetString(section, "Address", "");
    Email = GetString(section, "Email", "");
    PictureNormal = GetString(section, "Normal", "");
    PictureHappy = GetString(section, "Happy", "");
    PictureAngry = GetString(section, "Angry", "");
    PictureSad = GetString(section, "Sad", "");
    SelFace = GetInt(section, "Sel", 1);
    Gender = GetString(section, "Gender", "");
    Hobbies = GetString(section, "Hobbies", "");
    Occupation = GetString(section, "Occupation", "");
    PersQuote = GetString(section, "Personal Quote", "");
    // An empty path stays empty; with the folder put in front it would pass for a picture.
    if (!PictureNormal.empty() && !IsAbsoluteSettingsPath(PictureNormal))
        PictureNormal = GetAppFilePath() + PictureNormal;
}

int CAppSettings::IdentitySectionExists(const std::string& host) const
{
    char keys[255];
    const std::string section = "Identity-" + EscapeProfileName(host);
    // A null key name asks for the list of the section's keys. Only whether anything came back
    // counts, so a list cut to the buffer does no harm, and a section without keys counts as
    // absent.
    return win::GetPrivateProfileString(section.c_str(), nullptr, "", keys, sizeof keys,
                                        iniFileName.c_str()) > 0
               ? 1
               : 0;
}

std::string CAppSettings::GetServerNickName(const std::string& host) const
{
    // The general nickname serves only hosts without a section; a section that lacks a NickName
    // entry gives empty text.
    if (IdentitySectionExists(host) == 0)
        return nickname;
    return GetString(("Identity-" + EscapeProfileName(host)).c_str(), "NickName", "");
}

void CAppSettings::SetServerNickName(const std::string& nickname_, const std::string& host) const
{
    WriteString(("Identity-" + EscapeProfileName(host)).c_str(), "NickName", nickname_);
}

// Hands out the member itself, so callers can change the picture through it. An unknown face
// number is also reset to 1 in the record.
std::string& CAppSettings::GetSelectedFacePicture()
{
    switch (SelFace) {
    case 2:
        return PictureHappy;
    case 3:
        return PictureAngry;
    case 4:
        return PictureSad;
    case 1:
        return PictureNormal;
    default:
        SelFace = 1;
        return PictureNormal;
    }
}

bool CAppSettings::UsesAvatarService() const
{
    return m_edition && m_edition->IsUseAvatarService() != 0;
}

void CAppSettings::ClearFacePictures()
{
    PictureNormal.clear();
    PictureHappy.clear();
    PictureAngry.clear();
    PictureSad.clear();
    SelFace = 1;
}

// Removing face 1 clears all four pictures; removing another clears just that one and selects face
// 1.
void CAppSettings::RemoveSelectedFace()
{
    if (SelFace == 1) {
        ClearFacePictures();
        return;
    }
    // Must come before the reset: with SelFace already 1 this would clear PictureNormal instead.
    GetSelectedFacePicture().clear();
    SelFace = 1;
}

// Gives 0 only when the normal picture is set and the other three are empty.
int CAppSettings::ShowFaceChoices() const
{
    return PictureNormal.empty() || !PictureHappy.empty() || !PictureAngry.empty() || !PictureSad.empty() ? 1
                                                                                                          : 0;
}

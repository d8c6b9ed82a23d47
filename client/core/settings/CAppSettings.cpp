/*
 * Moves the settings record between memory and the INI file, driven by one table whose rows tie a
 * section and key to a field, its default and its bounds. A load sets programFolder, reads the
 * table, then corrects positions and derives flags from the texts just read; a save walks the same
 * table into a batch and writes the file in one go. The program folder has to be known before
 * either, since relative paths gain it on reading and some lose it again on writing. sectionSuffix
 * is shared state: the reads and writes append it to the section name, so it is set around the
 * identity calls and cleared after them.
 */
#include "client/core/settings/CAppSettings.h"

#include "client/core/settings/AppFilePath.h"
#include "client/core/settings/EditionDefaults.h"
#include "client/core/settings/IAppState.h"
#include "client/core/settings/IEditionSource.h"
#include "client/core/settings/IInputPaneHost.h"
#include "client/core/settings/IScreenSize.h"
#include "platform/profile/ProfileNames.h"
#include "client/core/settings/StartupTipFlag.h"
#include "platform/profile/Profile.h"
#include "resources/ZxStringIds.h"

#include <climits>
#include <cstring>

using win::DWORD;

// Reads a number from the front of the text and ignores what follows it: " -12abc" gives -12. Text
// without a leading digit, the empty text included, gives 0.
long LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    // The cap is applied at each digit, so value * 10 stays well inside a 64-bit long however many
    // digits follow; "99999999999" ends as INT_MAX.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long>(value * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -value : value;
}

// An entry without a closing semicolon is never looked at.
int32_t StartupTipFlag(const std::string& lastTipNew)
{
    std::string_view s = lastTipNew;
    // Each pass takes one entry off the front together with its semicolon, so the loop ends when
    // no semicolon is left. In "2,N;1,Y;" the first entry is passed over for its number 2 and the
    // second gives 1.
    for (size_t semicolon; (semicolon = s.find(';')) != std::string_view::npos;) {
        const std::string_view entry = s.substr(0, semicolon);
        s.remove_prefix(semicolon + 1);
        const size_t comma = entry.find(',');
        // Without a comma, find gives npos and substr takes the whole entry, so "1;" still counts
        // as the entry numbered 1.
        if (LeadingNumber(entry.substr(0, comma)) != 1)
            continue;
        // The first entry numbered 1 decides, and later ones are not looked at. The flag is 1 just
        // for a capital Y directly behind the comma: "1,Y" gives 1, while "1,y", "1, Y", "1," and
        // "1" give 0.
        return comma != std::string_view::npos && comma + 1 < entry.size() && entry[comma + 1] == 'Y' ? 1 : 0;
    }
    return 0;
}

CAppSettings::CAppSettings() = default;
CAppSettings::~CAppSettings() = default;

// section with the suffix appended, made on the stack when it fits: a load reads a dozen keys of
// its identity section, and each would allocate the name.
class CAppSettings::SectionName
{
public:
    SectionName(const char* section, const std::string& suffix)
    {
        const size_t length = std::strlen(section);
        // The >= keeps one byte for the terminator: section and suffix of 127 characters together
        // still fit the 128-byte buffer, 128 characters go to m_long.
        if (length + suffix.size() >= sizeof m_buffer) {
            m_long = section + suffix;
            // Taken after m_long has its final text, as assigning to the string could move its
            // storage.
            m_name = m_long.c_str();
            return;
        }
        std::memcpy(m_buffer, section, length);
        std::memcpy(m_buffer + length, suffix.data(), suffix.size());
        // The two copies above bring no terminator of their own, and the profile functions take C
        // strings.
        m_buffer[length + suffix.size()] = '\0';
    }
    SectionName(const SectionName&) = delete; // m_name may point into m_buffer
    SectionName& operator=(const SectionName&) = delete;
    const char* c_str() const { return m_name; }

private:
    char m_buffer[128];
    std::string m_long;
    // Starts at the object's own buffer, so the short case in the constructor has only to fill it.
    const char* m_name = m_buffer;
};

// The default handed down is the empty text, so a missing key and an empty value both come back as
// length 0 and the callers choose what that means. The suffix applies to every read that passes
// here.
uint32_t CAppSettings::ReadText(const char* section, const char* key, char (&buffer)[kTextBuffer]) const
{
    // Most reads have no suffix: no section name is made for them.
    if (sectionSuffix.empty())
        return win::GetPrivateProfileString(section, key, "", buffer, kTextBuffer, iniFileName.c_str());
    // The temporary SectionName lives until the end of the whole call expression, which keeps its
    // c_str() valid while the profile function runs.
    return win::GetPrivateProfileString(SectionName(section, sectionSuffix).c_str(), key, "", buffer,
                                        kTextBuffer, iniFileName.c_str());
}

int32_t CAppSettings::GetInt(const char* section, const char* key, int32_t def) const
{
    // The cast to a signed type lets negative values through, such as the -1 that stands for a
    // window position not yet stored.
    if (sectionSuffix.empty())
        return static_cast<int32_t>(win::GetPrivateProfileInt(section, key, def, iniFileName.c_str()));
    return static_cast<int32_t>(win::GetPrivateProfileInt(SectionName(section, sectionSuffix).c_str(), key,
                                                          def, iniFileName.c_str()));
}

std::string CAppSettings::GetString(const char* section, const char* key, std::string_view def) const
{
    // The default is applied here rather than by the profile function, which would trim and cut
    // it like a value from the file.
    char buffer[kTextBuffer];
    const DWORD n = ReadText(section, key, buffer);
    // An empty value counts as a missing one, so a text that has a default cannot be kept empty in
    // the file: it reads back as the default.
    return n > 0 ? std::string(buffer, n) : std::string(def);
}

std::string CAppSettings::GetPath(const char* section, const char* key, std::string_view def) const
{
    char buffer[kTextBuffer];
    const DWORD n = ReadText(section, key, buffer);
    // The view refers to buffer or to the caller's default, and both outlive its use here. The
    // default passes through the path rule too, so "Cache\" ends up below the program folder just
    // like a relative value from the file.
    const std::string_view value = n > 0 ? std::string_view(buffer, n) : def;
    // Nothing names no file: under the rule it would name the bare program folder.
    return value.empty() ? std::string() : ApplyPathRule(value);
}

void CAppSettings::WriteString(const char* section, const char* key, const std::string& value) const
{
    // While WriteSettings has a batch in place, the entry is queued under its full section name
    // and the file stays untouched. Outside of it, each call writes to the file at once.
    if (m_batch) {
        m_batch->push_back({SectionName(section, sectionSuffix).c_str(), key, value});
        return;
    }
    win::WritePrivateProfileString(SectionName(section, sectionSuffix).c_str(), key, value.c_str(),
                                   iniFileName.c_str());
}

void CAppSettings::WriteInt(const char* section, const char* key, int32_t value) const
{
    // Goes through WriteString so that numbers get the same suffix and join the same batch as
    // texts.
    WriteString(section, key, std::to_string(value));
}

// With the program folder "/home/u/", the value "Cache\" becomes "/home/u/Cache\", while "/data/x"
// and "c:\x" stay as they are. No separator is inserted, so programFolder has to end in one, as
// GetAppFilePath provides; while it is still empty, a relative value comes back unchanged.
std::string CAppSettings::ApplyPathRule(std::string_view value) const
{
    if (IsAbsoluteSettingsPath(value))
        return std::string(value);
    // Built in one allocation: a load makes a dozen of these.
    std::string path;
    path.reserve(programFolder.size() + value.size());
    path.append(programFolder).append(value);
    return path;
}

// Undoes ApplyPathRule for a path below the program folder: with "/home/u/" as the folder,
// "/home/u/Exts\Tours\" is saved as "Exts\Tours\". The stored value then still fits when the
// program folder moves. A path elsewhere, or one shorter than the folder, is saved in full.
std::string CAppSettings::RelativeOnSave(const std::string& value) const
{
    if (!programFolder.empty() && value.compare(0, programFolder.size(), programFolder) == 0)
        return value.substr(programFolder.size());
    return value;
}

std::string CAppSettings::ServerHost() const
{
    return m_app ? m_app->GetServerHost() : std::string();
}

// The table is built on the first call and lives as long as the program, so the returned span
// stays valid. The rows hold member pointers and no values, which lets every settings object share
// them. ServerTitle takes its default from the HomeServer field, so its row has to stay behind
// that of HomeServer. A new setting needs a field and a row here to be both loaded and saved.
std::span<const CAppSettings::Key> CAppSettings::Keys()
{
    using S = CAppSettings;
    // GetString and GetPath have the same signature, so a row puts its value under the path rule
    // merely by naming path instead of text.
    constexpr auto text = &S::GetString;
    constexpr auto path = &S::GetPath;
    constexpr auto relative = &S::RelativeOnSave;
    // In the order a new file lists them; the keys read and never written stand with their section.
    static const Key keys[] = {
        {"Settings", "FaceCacheSize", &S::FaceCacheSize, nullptr, 200, "", INT32_MIN, 250},
        {"Settings", "ImagesAutoLoad", &S::ImagesAutoLoad, nullptr, 1},
        {"Settings", "AlwaysOnTop", &S::AlwaysOnTop, nullptr, 0},
        {"Settings", "MainXPos", &S::MainXPos, nullptr, -1},
        {"Settings", "MainYPos", &S::MainYPos, nullptr, -1},
        {"Settings", "StartUpDone", &S::StartUpDone, nullptr, 0},
        {"Settings", "BalloonTime", &S::BalloonTime, nullptr, 1},
        {"Settings", "RadioApp", nullptr, &S::RadioApp, 0, "", INT32_MIN, INT32_MAX, text},
        {"Settings", "WinWidth", &S::WinWidth, nullptr, -1},
        {"Settings", "WinHeight", &S::WinHeight, nullptr, -1},
        {"Settings", "BigHeadGallery", &S::BigHeadGallery, nullptr, 0},
        {"Settings", "ViewBigHeads", &S::ViewBigHeads, nullptr, 1},
        {"Settings", "ShowEnterLeave", &S::ShowEnterLeave, nullptr, 0},
        {"Settings", "MultiInstance", &S::MultiInstance, nullptr, 0, "", INT32_MIN, INT32_MAX, nullptr, nullptr,
         nullptr, nullptr, nullptr, true},
        {"Settings", "ShowImsWhenAway", &S::ShowImsWhenAway, nullptr, 0},
        {"Settings", "AntiPair", &S::AntiPair, nullptr, 0},
        {"Settings", "PlayIMSound", &S::PlayIMSound, nullptr, 1},
        {"Settings", "IsDebug", &S::IsDebug, nullptr, 0, "", INT32_MIN, INT32_MAX, nullptr, nullptr, nullptr,
         nullptr, nullptr, true},
        {"Settings", "MaxIdleTimer", &S::MaxIdleTimer, nullptr, 1, "", INT32_MIN, INT32_MAX, nullptr, nullptr,
         nullptr, nullptr, nullptr, true},
        {"Settings", "IgnoreAllIMs", &S::IgnoreAllIMs, nullptr, 0},
        {"Settings", "AwayMsg", nullptr, &S::AwayMsg, 0, "", INT32_MIN, INT32_MAX, text, nullptr,
         [](const S& s) { return s.m_edition ? GetDefaultAwayMessage(*s.m_edition) : std::string(); }},
        {"Settings", "ImSound", nullptr, &S::ImSound, 0, "kesto\\ImAlert.wav", INT32_MIN, INT32_MAX, path},
        {"Windows", "BigFaces", &S::BigFaces, nullptr, 0},
        {"Windows", "ImInternal", &S::ImInternal, nullptr, 0},
        {"Windows", "Layout", nullptr, &S::Layout, 0, "", INT32_MIN, INT32_MAX, text},
        {"Windows", "LayoutMode", &S::LayoutMode, nullptr, 0},
        {"Settings", "AutoLanding", &S::AutoLanding, nullptr, 1},
        {"Settings", "MyselfXPos", &S::MyselfXPos, nullptr, 2000},
        {"Settings", "MyselfYPos", &S::MyselfYPos, nullptr, 2000},
        {"Settings", "ShowStartTalk", &S::ShowStartTalk, nullptr, 1},
        {"Settings", "TimeStamp", &S::TimeStamp, nullptr, 0},
        {"Settings", "LargeText", &S::LargeText, nullptr, 0},
        {"Settings", "EmoticonPath", nullptr, &S::EmoticonPath, 0, "Exts\\Emoticons\\default.emo", INT32_MIN,
         INT32_MAX, path},
        {"Settings", "DisplayEmoticons", &S::DisplayEmoticons, nullptr, 1},
        {"Settings", "MaxEmoticonsPerLine", &S::MaxEmoticonsPerLine, nullptr, 5},
        {"Files", "Pictures", nullptr, &S::Pictures, 0, "Exts\\StockAvatars\\", INT32_MIN, INT32_MAX, path,
         relative},
        {"Files", "PersonPict", nullptr, &S::PersonPict, 0, "Exts\\Gallery\\", INT32_MIN, INT32_MAX, path,
         relative},
        {"Files", "Tours", nullptr, &S::Tours, 0, "Exts\\Tours\\", INT32_MIN, INT32_MAX, path, relative},
        {"Files", "Browser", nullptr, &S::Browser, 0, "", INT32_MIN, INT32_MAX, text},
        {"Community", "ListFile", nullptr, &S::ListFile, 0, "zxserver.hst", INT32_MIN, INT32_MAX, path, relative},
        {"Community", "HomeServer", nullptr, &S::HomeServer, 0, "", INT32_MIN, INT32_MAX, text, nullptr,
         [](const S& s) { return s.m_edition ? GetDefaultServer(*s.m_edition) : std::string(); }},
        {"Community", "ServerTitle", nullptr, &S::ServerTitle, 0, "", INT32_MIN, INT32_MAX, text, nullptr,
         [](const S& s) { return s.HomeServer; }},
        {"Community", "MappingFile", nullptr, &S::MappingFile, 0, "", INT32_MIN, INT32_MAX, text, nullptr, nullptr,
         nullptr, nullptr, true},
        // A HomeURL equal to the edition's default place is not written, so a new edition moves it.
        {"Community", "HomeURL", nullptr, &S::HomeURL, 0, "", INT32_MIN, INT32_MAX, text, nullptr,
         [](const S& s) { return s.DefaultPlace(); }, nullptr,
         [](const S& s) { return s.HomeURL != s.DefaultPlace(); }},
        {"Community", "AnimationURL", nullptr, &S::AnimationURL, 0, "", INT32_MIN, INT32_MAX, text, nullptr,
         [](const S& s) { return s.m_edition ? GetDefaultAnimationUrl(*s.m_edition) : std::string(); }, nullptr,
         nullptr, true},
        {"Community", "UseFTPTunnel", &S::UseFTPTunnel, nullptr, 0},
        {"Files", "Favorite", nullptr, &S::Favorite, 0, "rarozed.txt", INT32_MIN, INT32_MAX, path},
        {"Tour", "Capacity", &S::TourCapacity, nullptr, 2},
        {"Tour", "Name", nullptr, &S::TourName, 0, "", INT32_MIN, INT32_MAX, text, nullptr,
         [](const S& s) { return s.DefaultTourName(); }, nullptr, [](const S& s) { return s.tourNameIsDefault == 0; }},
        {"Tour", "2Picture", nullptr, &S::TourPicture2, 0, "", INT32_MIN, INT32_MAX, path},
        {"Tour", "11Picture", nullptr, &S::TourPicture11, 0, "", INT32_MIN, INT32_MAX, path},
        {"P2PFile", "IPWarningEnabled", &S::FileIPWarning, nullptr, 1},
        {"VoiceCall", "IPWarningEnabled", &S::CallIPWarning, nullptr, 1},
        {"VoiceCall", "PlayCallRing", &S::PlayCallRing, nullptr, 1},
        {"VoiceCall", "IgnoreAllCalls", &S::IgnoreAllCalls, nullptr, 0},
        {"VoiceCall", "CallRingSound", nullptr, &S::CallRingSound, 0, "kesto\\Ring.wav", INT32_MIN, INT32_MAX, path},
        {"VoiceCall", "PlayCallHangup", &S::PlayCallHangup, nullptr, 1},
        {"VoiceCall", "CallHangUpSound", nullptr, &S::CallHangupSound, 0, "kesto\\Hangup.wav", INT32_MIN,
         INT32_MAX, path},
        {"Audio", "Enabled", &S::AudioEnabled, nullptr, 0},
        {"Audio", "Directory", nullptr, &S::AudioDirectory, 0, "Exts\\ZXCAudio\\", INT32_MIN, INT32_MAX, path,
         relative, nullptr, nullptr, [](const S& s) { return s.AudioEnabled != 0; }},
        {"Audio", "ExeName", nullptr, &S::AudioExeName, 0, "zxcaudio.exe", INT32_MIN, INT32_MAX, text, nullptr,
         nullptr, nullptr, [](const S& s) { return s.AudioEnabled != 0; }},
        {"Broadcast", "Directory", nullptr, &S::BroadcastDirectory, 0, "c:\\", INT32_MIN, INT32_MAX, text,
         nullptr, nullptr, nullptr, nullptr, true},
        {"Persons", "Num", &S::PersonsNum, nullptr, 0, "", INT32_MIN, INT32_MAX, nullptr, nullptr, nullptr, nullptr,
         nullptr, true},
        {"Tips", "LastTipNew", nullptr, &S::LastTipNew, 0, "", INT32_MIN, INT32_MAX, text},
        {"Exit", "ShowExitDialog", &S::ShowExitDialog, nullptr, 1},
        {"Query", "MaxObservers", &S::MaxObservers, nullptr, 10, "", 1, 50},
        {"Gesture", "Sounds", &S::GestureSounds, nullptr, 1},
        {"Gesture", "Directory", nullptr, &S::GestureDirectory, 0, "Exts\\Gestures\\", INT32_MIN, INT32_MAX,
         path, relative},
        {"Cache", "Directory", nullptr, &S::CacheDirectory, 0, "Cache\\", INT32_MIN, INT32_MAX, path, nullptr,
         nullptr, nullptr, nullptr, true},
        {"Places", "LastTab", &S::PlacesLastTab, nullptr, 0, "", INT32_MIN, INT32_MAX, nullptr, nullptr, nullptr,
         nullptr, nullptr, true},
        // Without the edition's switch for files, sending files stays off whatever the file says.
        {"SendFiles", "EnableSendingFiles", &S::EnableSendingFiles, nullptr, 1, "", INT32_MIN, INT32_MAX, nullptr,
         nullptr, nullptr, [](const S& s) { return s.OffersSendingFiles(); }},
        {"Browser", "Netscape", &S::Netscape, nullptr, 0, "", INT32_MIN, INT32_MAX, nullptr, nullptr, nullptr,
         nullptr, nullptr, true},
        {"DLLs", "Resources", nullptr, &S::Resources, 0, "ZxRes.dll", INT32_MIN, INT32_MAX, text},
    };
    return keys;
}

// Serves as the default of HomeURL on reading and as the value it is compared with on writing;
// both have to agree, or an untouched default would be stored in the file.
std::string CAppSettings::DefaultPlace() const
{
    return m_edition ? GetDefaultPlace(*m_edition) : std::string();
}

void CAppSettings::ReadSettings()
{
    // These fields have no row in the table, so each load sets them back to fixed values. defaultX
    // and defaultY are also the fallback for the position check further down.
    defaultX = 0;
    defaultY = 0;
    idleMinutes = 1;
    rowSplitPercent = 60;
    thirdModePercent = 20;
    roomWidthPercent = 75;
    stageBackground = 0;
    showMyRow = 1;
    win::profile::ReadKeys(*this, Keys());

    // Only the window's top left corner is checked, not its size. On a screen 1920 wide, 1919 is
    // kept and 1920 falls back to defaultX; the -1 of a missing key falls back as well. Without a
    // screen source the values stay as read, -1 included.
    if (m_screen) {
        const int width = m_screen->GetScreenWidth();
        const int height = m_screen->GetScreenHeight();
        if (MainXPos < 0 || MainXPos >= width)
            MainXPos = defaultX;
        if (MainYPos < 0 || MainYPos >= height)
            MainYPos = defaultY;
    }
    // The accepted range is 0 to 9999; anything outside it returns to 2000, the same value a
    // missing key gets from the table.
    if (MyselfXPos < 0 || MyselfXPos >= 10000)
        MyselfXPos = 2000;
    if (MyselfYPos < 0 || MyselfYPos >= 10000)
        MyselfYPos = 2000;
    // Has to follow ReadKeys, which fills TourName. The flag is what the table's row for the tour
    // name tests on saving: a name equal to the default is not stored, so that it can follow a
    // later change of the member's name.
    tourNameIsDefault = TourName == DefaultTourName() ? 1 : 0;
    // Derived from LastTipNew, so it too has to come after the table has been read.
    showStartupTip = StartupTipFlag(LastTipNew);
    // The browser version bounds are read directly and have no row in the table, so WriteSettings
    // does not write them. The casts keep the low 16 bits: 65536 in the file would become 0, and
    // -1 would become 65535.
    MSIE_MAJOR_MIN = uint16_t(GetInt("Browser", "MSIE_MAJOR_MIN", 3));
    MSIE_MAJOR_MAX = uint16_t(GetInt("Browser", "MSIE_MAJOR_MAX", 5));
    MSIE_MINOR_MIN = uint16_t(GetInt("Browser", "MSIE_MINOR_MIN", 70));
    MSIE_MINOR_MAX = uint16_t(GetInt("Browser", "MSIE_MINOR_MAX", 0));
    MSIE_BUILD_MIN = uint16_t(GetInt("Browser", "MSIE_BUILD_MIN", 1155));
    MSIE_BUILD_MAX = uint16_t(GetInt("Browser", "MSIE_BUILD_MAX", 10000));
    Netscape_MAJOR_MIN = uint16_t(GetInt("Browser", "Netscape_MAJOR_MIN", 3));
    Netscape_MAJOR_MAX = uint16_t(GetInt("Browser", "Netscape_MAJOR_MAX", 4));
}

// Expects sectionSuffix to be empty, as SaveAllSettings leaves it; otherwise the general keys
// would land in the sections of one server.
void CAppSettings::WriteSettings()
{
    // A key at a time, the file would be read and rewritten some two hundred times.
    std::vector<win::ProfileEntry> batch;
    // m_batch points to a local vector, so it must not stay set beyond this method; from here on
    // WriteString queues its entries there.
    m_batch = &batch;
    win::profile::WriteKeys(*this, Keys());
    // Reset as soon as the entries are collected, so that later WriteString calls, such as those
    // for an identity, reach the file directly again.
    m_batch = nullptr;
    win::WritePrivateProfileStrings(batch, iniFileName.c_str());
}

void CAppSettings::LoadAllSettings(int loadIdentity, int /*spare*/)
{
    // Comes first because ReadSettings puts this folder in front of relative paths while it reads
    // them.
    programFolder = GetAppFilePath();
    ReadSettings();
    if (loadIdentity != 0) {
        // Set only after ReadSettings, so that the table's keys come from the plain sections. For
        // a host whose name is left unchanged by the escaping, such as "abc", a section "X" is now
        // read as "X-abc".
        sectionSuffix = "-" + EscapeProfileName(ServerHost());
        LoadIdentitySettings();
        // Later reads and writes by other callers would otherwise still go to this server's
        // sections.
        sectionSuffix.clear();
    }
}

void CAppSettings::SaveAllSettings(int saveIdentity, int /*spare*/)
{
    // Renewed before writing, since RelativeOnSave strips exactly this prefix from the folders it
    // stores.
    programFolder = GetAppFilePath();
    // A suffix left in place would send the general settings to a server's own sections.
    sectionSuffix.clear();
    WriteSettings();
    if (saveIdentity != 0) {
        const std::string host = ServerHost();
        sectionSuffix = host.empty() ? std::string() : "-" + EscapeProfileName(host);
        SaveIdentitySettings(0, 0);
        sectionSuffix.clear();
    }
}

bool CAppSettings::OffersSendingFiles() const
{
    return m_edition && m_edition->GetSendFile() != 0;
}

// Changes the record alone; the file gets the values with the next WriteSettings. Nothing is
// checked here: a position off the screen is put right by ReadSettings on the next load.
void CAppSettings::SetMainWindowRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    MainXPos = x;
    MainYPos = y;
    WinWidth = width;
    WinHeight = height;
}

void CAppSettings::ComputeInputPaneHeight()
{
    // Without a host or its tabs there is nothing to measure, and inputPaneHeight keeps its
    // earlier value.
    if (!m_inputPaneHost || !m_inputPaneHost->HasTabHost())
        return;
    // The transcript's top offset counts twice and 8 is added to the measured parts. With a top of
    // 4, a frame of 10, a header of 20 and an input of 60, the height is 8 + 8 + 10 + 20 + 60 =
    // 106.
    inputPaneHeight = 2 * m_inputPaneHost->GetTranscriptTop() + 8 + m_inputPaneHost->GetParentFrameHeight() +
                      m_inputPaneHost->GetHeaderHeight() + m_inputPaneHost->GetInputHeight();
}

std::string CAppSettings::DefaultTourName() const
{
    std::string name;
    // The member's current name comes from the running program, in one of two forms depending on
    // ShowsNames. Before that, or without an app state, the nickname field of the loaded identity
    // stands in, so the result can differ between two calls.
    if (m_app && m_app->IsRunning())
        name = m_app->ShowsNames() ? m_app->GetLocalMemberName() : m_app->GetLocalElementName();
    else
        name = nickname;
    // With no name there is no default at all, rather than a possessive ending with nothing in
    // front of it.
    if (name.empty())
        return std::string();
    // Both pieces come from the edition's strings: with "Ann", "'s" and "tour" the result is
    // "Ann's tour". Without an edition source both are empty, which leaves the name followed by
    // one space.
    const std::string possessive = m_edition ? m_edition->LoadString(kStrPossessive) : std::string();
    const std::string tour = m_edition ? m_edition->LoadString(444) : std::string();
    return name + possessive + " " + tour;
}

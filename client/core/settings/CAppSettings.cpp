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

#include <climits>
#include <cstring>

using win::DWORD;

long LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long>(value * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -value : value;
}

// An entry without a closing semicolon is never looked at.
int32_t StartupTipFlag(const std::string& lastTipNew)
{
    std::string_view s = lastTipNew;
    for (size_t semicolon; (semicolon = s.find(';')) != std::string_view::npos;) {
        const std::string_view entry = s.substr(0, semicolon);
        s.remove_prefix(semicolon + 1);
        const size_t comma = entry.find(',');
        if (LeadingNumber(entry.substr(0, comma)) != 1)
            continue;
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
        if (length + suffix.size() >= sizeof m_buffer) {
            m_long = section + suffix;
            m_name = m_long.c_str();
            return;
        }
        std::memcpy(m_buffer, section, length);
        std::memcpy(m_buffer + length, suffix.data(), suffix.size());
        m_buffer[length + suffix.size()] = '\0';
    }
    SectionName(const SectionName&) = delete; // m_name may point into m_buffer
    SectionName& operator=(const SectionName&) = delete;
    const char* c_str() const { return m_name; }

private:
    char m_buffer[128];
    std::string m_long;
    const char* m_name = m_buffer;
};

uint32_t CAppSettings::ReadText(const char* section, const char* key, char (&buffer)[kTextBuffer]) const
{
    // Most reads have no suffix: no section name is made for them.
    if (sectionSuffix.empty())
        return win::GetPrivateProfileString(section, key, "", buffer, kTextBuffer, iniFileName.c_str());
    return win::GetPrivateProfileString(SectionName(section, sectionSuffix).c_str(), key, "", buffer,
                                        kTextBuffer, iniFileName.c_str());
}

int32_t CAppSettings::GetInt(const char* section, const char* key, int32_t def) const
{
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
    return n > 0 ? std::string(buffer, n) : std::string(def);
}

std::string CAppSettings::GetPath(const char* section, const char* key, std::string_view def) const
{
    char buffer[kTextBuffer];
    const DWORD n = ReadText(section, key, buffer);
    const std::string_view value = n > 0 ? std::string_view(buffer, n) : def;
    // Nothing names no file: under the rule it would name the bare program folder.
    return value.empty() ? std::string() : ApplyPathRule(value);
}

void CAppSettings::WriteString(const char* section, const char* key, const std::string& value) const
{
    win::WritePrivateProfileString(SectionName(section, sectionSuffix).c_str(), key, value.c_str(),
                                   iniFileName.c_str());
}

void CAppSettings::WriteInt(const char* section, const char* key, int32_t value) const
{
    WriteString(section, key, std::to_string(value));
}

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

void CAppSettings::ReadSettings()
{
    std::string editionPlace, editionServer, editionAnimation, awayMessage;
    if (m_edition) {
        editionPlace = GetDefaultPlace(*m_edition);
        editionServer = GetDefaultServer(*m_edition);
        editionAnimation = GetDefaultAnimationUrl(*m_edition);
        awayMessage = GetDefaultAwayMessage(*m_edition);
    }

    FaceCacheSize = GetInt("Settings", "FaceCacheSize", 200);
    if (FaceCacheSize > 250)
        FaceCacheSize = 250;
    ImagesAutoLoad = GetInt("Settings", "ImagesAutoLoad", 1);
    AlwaysOnTop = GetInt("Settings", "AlwaysOnTop", 0);
    defaultX = 0;
    defaultY = 0;
    MainXPos = GetInt("Settings", "MainXPos", -1);
    MainYPos = GetInt("Settings", "MainYPos", -1);
    WinWidth = GetInt("Settings", "WinWidth", -1);
    WinHeight = GetInt("Settings", "WinHeight", -1);
    StartUpDone = GetInt("Settings", "StartUpDone", 0);
    BalloonTime = GetInt("Settings", "BalloonTime", 1);
    RadioApp = GetString("Settings", "RadioApp", "");
    BigHeadGallery = GetInt("Settings", "BigHeadGallery", 0);
    ViewBigHeads = GetInt("Settings", "ViewBigHeads", 1);
    ShowEnterLeave = GetInt("Settings", "ShowEnterLeave", 0);
    MultiInstance = GetInt("Settings", "MultiInstance", 0);
    ShowImsWhenAway = GetInt("Settings", "ShowImsWhenAway", 0);
    AntiPair = GetInt("Settings", "AntiPair", 0);
    PlayIMSound = GetInt("Settings", "PlayIMSound", 1);
    IsDebug = GetInt("Settings", "IsDebug", 0);
    MaxIdleTimer = GetInt("Settings", "MaxIdleTimer", 1);
    ShowStartTalk = GetInt("Settings", "ShowStartTalk", 1);
    TimeStamp = GetInt("Settings", "TimeStamp", 0);
    LargeText = GetInt("Settings", "LargeText", 0);
    IgnoreAllIMs = GetInt("Settings", "IgnoreAllIMs", 0);
    AwayMsg = GetString("Settings", "AwayMsg", awayMessage);
    idleMinutes = 1;
    BigFaces = GetInt("Windows", "BigFaces", 0);
    ImInternal = GetInt("Windows", "ImInternal", 0);
    rowSplitPercent = 60;
    thirdModePercent = 20;
    roomWidthPercent = 75;
    Layout = GetString("Windows", "Layout", "");
    LayoutMode = GetInt("Windows", "LayoutMode", 0);
    AutoLanding = GetInt("Settings", "AutoLanding", 1);
    MyselfXPos = GetInt("Settings", "MyselfXPos", 2000);
    MyselfYPos = GetInt("Settings", "MyselfYPos", 2000);

    if (m_screen) {
        const int width = m_screen->GetScreenWidth();
        const int height = m_screen->GetScreenHeight();
        if (MainXPos < 0 || MainXPos >= width)
            MainXPos = defaultX;
        if (MainYPos < 0 || MainYPos >= height)
            MainYPos = defaultY;
    }
    if (MyselfXPos < 0 || MyselfXPos >= 10000)
        MyselfXPos = 2000;
    if (MyselfYPos < 0 || MyselfYPos >= 10000)
        MyselfYPos = 2000;

    Pictures = GetPath("Files", "Pictures", "Exts\\StockAvatars\\");
    PersonPict = GetPath("Files", "PersonPict", "Exts\\Gallery\\");
    ImSound = GetPath("Settings", "ImSound", "kesto\\ImAlert.wav");
    Tours = GetPath("Files", "Tours", "Exts\\Tours\\");
    EmoticonPath = GetPath("Settings", "EmoticonPath", "Exts\\Emoticons\\default.emo");
    DisplayEmoticons = GetInt("Settings", "DisplayEmoticons", 1);
    MaxEmoticonsPerLine = GetInt("Settings", "MaxEmoticonsPerLine", 5);
    Browser = GetString("Files", "Browser", "");
    ListFile = GetPath("Community", "ListFile", "zxserver.hst");
    HomeServer = GetString("Community", "HomeServer", editionServer);
    ServerTitle = GetString("Community", "ServerTitle", HomeServer);
    MappingFile = GetString("Community", "MappingFile", "");
    HomeURL = GetString("Community", "HomeURL", editionPlace);
    AnimationURL = GetString("Community", "AnimationURL", editionAnimation);
    UseFTPTunnel = GetInt("Community", "UseFTPTunnel", 0);
    Favorite = GetPath("Files", "Favorite", "rarozed.txt");
    TourCapacity = GetInt("Tour", "Capacity", 2);
    TourName = GetString("Tour", "Name", DefaultTourName());
    tourNameIsDefault = TourName == DefaultTourName() ? 1 : 0;
    TourPicture2 = GetPath("Tour", "2Picture", "");
    TourPicture11 = GetPath("Tour", "11Picture", "");
    FileIPWarning = GetInt("P2PFile", "IPWarningEnabled", 1);
    CallIPWarning = GetInt("VoiceCall", "IPWarningEnabled", 1);
    IgnoreAllCalls = GetInt("VoiceCall", "IgnoreAllCalls", 0);
    PlayCallRing = GetInt("VoiceCall", "PlayCallRing", 1);
    CallRingSound = GetPath("VoiceCall", "CallRingSound", "kesto\\Ring.wav");
    PlayCallHangup = GetInt("VoiceCall", "PlayCallHangup", 1);
    CallHangupSound = GetPath("VoiceCall", "CallHangupSound", "kesto\\Hangup.wav");
    AudioEnabled = GetInt("Audio", "Enabled", 0);
    AudioDirectory = GetPath("Audio", "Directory", "Exts\\ZXCAudio\\");
    AudioExeName = GetString("Audio", "ExeName", "zxcaudio.exe");
    BroadcastDirectory = GetString("Broadcast", "Directory", "c:\\");
    PersonsNum = GetInt("Persons", "Num", 0);
    LastTipNew = GetString("Tips", "LastTipNew", "");
    showStartupTip = StartupTipFlag(LastTipNew);
    ShowExitDialog = GetInt("Exit", "ShowExitDialog", 1);
    MaxObservers = GetInt("Query", "MaxObservers", 10);
    if (MaxObservers < 1)
        MaxObservers = 1;
    if (MaxObservers >= 50)
        MaxObservers = 50;
    GestureSounds = GetInt("Gesture", "Sounds", 1);
    GestureDirectory = GetPath("Gesture", "Directory", "Exts\\Gestures\\");
    CacheDirectory = GetPath("Cache", "Directory", "Cache\\");
    stageBackground = 0;
    showMyRow = 1;
    PlacesLastTab = GetInt("Places", "LastTab", 0);
    if (OffersSendingFiles())
        EnableSendingFiles = GetInt("SendFiles", "EnableSendingFiles", 1);
    else
        EnableSendingFiles = 0;
    Netscape = GetInt("Browser", "Netscape", 0);
    Resources = GetString("DLLs", "Resources", "ZxRes.dll");
    MSIE_MAJOR_MIN = uint16_t(GetInt("Browser", "MSIE_MAJOR_MIN", 3));
    MSIE_MAJOR_MAX = uint16_t(GetInt("Browser", "MSIE_MAJOR_MAX", 5));
    MSIE_MINOR_MIN = uint16_t(GetInt("Browser", "MSIE_MINOR_MIN", 70));
    MSIE_MINOR_MAX = uint16_t(GetInt("Browser", "MSIE_MINOR_MAX", 0));
    MSIE_BUILD_MIN = uint16_t(GetInt("Browser", "MSIE_BUILD_MIN", 1155));
    MSIE_BUILD_MAX = uint16_t(GetInt("Browser", "MSIE_BUILD_MAX", 10000));
    Netscape_MAJOR_MIN = uint16_t(GetInt("Browser", "Netscape_MAJOR_MIN", 3));
    Netscape_MAJOR_MAX = uint16_t(GetInt("Browser", "Netscape_MAJOR_MAX", 4));
}

void CAppSettings::WriteSettings()
{
    WriteInt("Settings", "FaceCacheSize", FaceCacheSize);
    WriteInt("Settings", "ImagesAutoLoad", ImagesAutoLoad);
    WriteInt("Settings", "AlwaysOnTop", AlwaysOnTop);
    WriteInt("Settings", "MainXPos", MainXPos);
    WriteInt("Settings", "MainYPos", MainYPos);
    WriteInt("Settings", "StartUpDone", StartUpDone);
    WriteInt("Settings", "BalloonTime", BalloonTime);
    WriteString("Settings", "RadioApp", RadioApp);
    WriteInt("Settings", "WinWidth", WinWidth);
    WriteInt("Settings", "WinHeight", WinHeight);
    WriteInt("Settings", "BigHeadGallery", BigHeadGallery);
    WriteInt("Settings", "ViewBigHeads", ViewBigHeads);
    WriteInt("Settings", "ShowEnterLeave", ShowEnterLeave);
    WriteInt("Settings", "ShowImsWhenAway", ShowImsWhenAway);
    WriteInt("Settings", "AntiPair", AntiPair);
    WriteInt("Settings", "PlayIMSound", PlayIMSound);
    WriteInt("Settings", "IgnoreAllIMs", IgnoreAllIMs);
    WriteString("Settings", "AwayMsg", AwayMsg);
    WriteString("Settings", "ImSound", ImSound);
    WriteInt("Windows", "BigFaces", BigFaces);
    WriteInt("Windows", "ImInternal", ImInternal);
    WriteString("Windows", "Layout", Layout);
    WriteInt("Windows", "LayoutMode", LayoutMode);
    WriteInt("Settings", "AutoLanding", AutoLanding);
    WriteInt("Settings", "MyselfXPos", MyselfXPos);
    WriteInt("Settings", "MyselfYPos", MyselfYPos);
    WriteInt("Settings", "ShowStartTalk", ShowStartTalk);
    WriteInt("Settings", "TimeStamp", TimeStamp);
    WriteInt("Settings", "LargeText", LargeText);
    WriteString("Settings", "EmoticonPath", EmoticonPath);
    WriteInt("Settings", "DisplayEmoticons", DisplayEmoticons);
    WriteInt("Settings", "MaxEmoticonsPerLine", MaxEmoticonsPerLine);
    WriteString("Files", "Pictures", RelativeOnSave(Pictures));
    WriteString("Files", "PersonPict", RelativeOnSave(PersonPict));
    WriteString("Files", "Tours", RelativeOnSave(Tours));
    WriteString("Files", "Browser", Browser);
    WriteString("Community", "ListFile", RelativeOnSave(ListFile));
    WriteString("Community", "HomeServer", HomeServer);
    WriteString("Community", "ServerTitle", ServerTitle);
    // A HomeURL equal to the edition's default place is not written, so a new edition moves it.
    if (HomeURL != (m_edition ? GetDefaultPlace(*m_edition) : std::string()))
        WriteString("Community", "HomeURL", HomeURL);
    WriteInt("Community", "UseFTPTunnel", UseFTPTunnel);
    WriteString("Files", "Favorite", Favorite);
    WriteInt("Tour", "Capacity", TourCapacity);
    if (tourNameIsDefault == 0)
        WriteString("Tour", "Name", TourName);
    WriteString("Tour", "2Picture", TourPicture2);
    WriteString("Tour", "11Picture", TourPicture11);
    WriteInt("P2PFile", "IPWarningEnabled", FileIPWarning);
    WriteInt("VoiceCall", "IPWarningEnabled", CallIPWarning);
    WriteInt("VoiceCall", "PlayCallRing", PlayCallRing);
    WriteInt("VoiceCall", "IgnoreAllCalls", IgnoreAllCalls);
    WriteString("VoiceCall", "CallRingSound", CallRingSound);
    WriteInt("VoiceCall", "PlayCallHangup", PlayCallHangup);
    WriteString("VoiceCall", "CallHangUpSound", CallHangupSound);
    WriteInt("Audio", "Enabled", AudioEnabled);
    if (AudioEnabled != 0) {
        WriteString("Audio", "Directory", RelativeOnSave(AudioDirectory));
        WriteString("Audio", "ExeName", AudioExeName);
    }
    WriteString("Tips", "LastTipNew", LastTipNew);
    WriteInt("Exit", "ShowExitDialog", ShowExitDialog);
    WriteInt("Query", "MaxObservers", MaxObservers);
    WriteInt("Gesture", "Sounds", GestureSounds);
    WriteString("Gesture", "Directory", RelativeOnSave(GestureDirectory));
    WriteInt("SendFiles", "EnableSendingFiles", EnableSendingFiles);
    WriteString("DLLs", "Resources", Resources);
}

void CAppSettings::LoadAllSettings(int loadIdentity, int /*spare*/)
{
    programFolder = GetAppFilePath();
    ReadSettings();
    if (loadIdentity != 0) {
        sectionSuffix = "-" + EscapeProfileName(ServerHost());
        LoadIdentitySettings();
        sectionSuffix.clear();
    }
}

void CAppSettings::SaveAllSettings(int saveIdentity, int /*spare*/)
{
    programFolder = GetAppFilePath();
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

void CAppSettings::SetMainWindowRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    MainXPos = x;
    MainYPos = y;
    WinWidth = width;
    WinHeight = height;
}

void CAppSettings::ComputeInputPaneHeight()
{
    if (!m_inputPaneHost || !m_inputPaneHost->HasTabHost())
        return;
    inputPaneHeight = 2 * m_inputPaneHost->GetTranscriptTop() + 8 + m_inputPaneHost->GetParentFrameHeight() +
                      m_inputPaneHost->GetHeaderHeight() + m_inputPaneHost->GetInputHeight();
}

std::string CAppSettings::DefaultTourName() const
{
    std::string name;
    if (m_app && m_app->IsRunning())
        name = m_app->ShowsNames() ? m_app->GetLocalMemberName() : m_app->GetLocalElementName();
    else
        name = nickname;
    if (name.empty())
        return std::string();
    const std::string possessive = m_edition ? m_edition->LoadString(528) : std::string();
    const std::string tour = m_edition ? m_edition->LoadString(444) : std::string();
    return name + possessive + " " + tour;
}

#pragma once
// The chat client's settings record: every preference, window position, folder and file name of
// its own, loaded from and saved to the settings INI file key by key, and the identity of the
// current community server, kept in the registry with a per-server INI section as fallback.
//
// Paths: a value that starts with "/" (or "\") or with a drive letter is absolute and kept as it
// is (a drive-letter folder names nothing here); any other value of a key under the path rule is
// taken relative to the program folder. Values keep their "\" separators; they are mapped to "/"
// where a file is opened.

#include "platform/profile/Profile.h"
#include "platform/profile/SettingsKeyTable.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class IAppState;
class IEditionSource;
class IInputPaneHost;
class IScreenSize;

class CAppSettings
{
public:
    CAppSettings();
    virtual ~CAppSettings();

    // The neighbours the record consults; each may be null, which reads as: screen size
    // unknown (positions kept), no edition strings, not running, no tab host.
    void SetScreenSize(IScreenSize* screen) { m_screen = screen; }
    void SetEditionSource(IEditionSource* edition) { m_edition = edition; }
    IEditionSource* GetEditionSource() const { return m_edition; }
    void SetAppState(IAppState* app) { m_app = app; }
    void SetInputPaneHost(IInputPaneHost* host) { m_inputPaneHost = host; }
    // The edition takes faces from the server's avatar service (the resource library's switch);
    // false without an edition source.
    bool UsesAvatarService() const;
    // The edition lets members send and accept files (the resource library's GetSendFile switch);
    // false without an edition source.
    bool OffersSendingFiles() const;

    void SetIniFileName(const std::string& name) { iniFileName = name; }
    std::string GetIniFileName() const { return iniFileName; }

    // Read and write through the private-profile functions, with sectionSuffix appended to the
    // section name. GetString cuts at 254 bytes and gives def for a missing or empty value.
    // Names are C strings, as the profile functions take them: a load reads a hundred keys.
    int32_t GetInt(const char* section, const char* key, int32_t def) const;
    std::string GetString(const char* section, const char* key, std::string_view def) const;
    void WriteString(const char* section, const char* key, const std::string& value) const;
    void WriteInt(const char* section, const char* key, int32_t value) const;

    void ReadSettings();
    void WriteSettings();
    void LoadAllSettings(int loadIdentity, int spare);
    void SaveAllSettings(int saveIdentity, int spare);

    void SetMainWindowRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void ComputeInputPaneHeight();
    std::string DefaultTourName() const;

    // Identities.
    void LoadIdentitySettings();
    void SaveIdentitySettings(int flag1 = 0, int flag2 = 0);
    void ReadIdentitySection();
    int IdentitySectionExists(const std::string& host) const;
    std::string GetServerNickName(const std::string& host) const;
    void SetServerNickName(const std::string& nickname, const std::string& host) const;
    std::string& GetSelectedFacePicture();
    void ClearFacePictures();
    void RemoveSelectedFace();
    int ShowFaceChoices() const;
    static void RemoveBlanks(std::string& text);

    // Fields, in declaration order; texts are owned, a flag is 0 or 1.
    std::string programFolder;
    std::string iniFileName;
    std::string sectionSuffix;
    int32_t LayoutMode = 0;
    int32_t FaceCacheSize = 0;
    int32_t ImagesAutoLoad = 0;
    int32_t AlwaysOnTop = 0;
    int32_t defaultX = 0;
    int32_t defaultY = 0;
    int32_t MainXPos = 0;
    int32_t MainYPos = 0;
    int32_t WinWidth = 0;
    int32_t WinHeight = 0;
    int32_t StartUpDone = 0;
    int32_t BalloonTime = 0;
    std::string RadioApp;
    int32_t idleMinutes = 0;
    int32_t BigHeadGallery = 0;
    int32_t ViewBigHeads = 0;
    int32_t ShowEnterLeave = 0;
    int32_t MultiInstance = 0;
    int32_t ShowImsWhenAway = 0;
    int32_t AntiPair = 0;
    int32_t PlayIMSound = 0;
    int32_t IsDebug = 0;
    int32_t MaxIdleTimer = 0;
    int32_t TimeStamp = 0;
    int32_t ShowStartTalk = 0;
    int32_t LargeText = 0;
    int32_t BigFaces = 0;
    int32_t ImInternal = 0;
    int32_t inputPaneHeight = 0;
    int32_t rowSplitPercent = 0;
    int32_t thirdModePercent = 0;
    int32_t roomWidthPercent = 0;
    std::string Layout;
    int32_t AutoLanding = 0;
    int32_t MyselfXPos = 0;
    int32_t MyselfYPos = 0;
    std::string Pictures;
    std::string PersonPict;
    std::string Tours;
    std::string Browser;
    std::string ListFile;
    std::string HomeServer;
    std::string ServerTitle;
    std::string MappingFile;
    std::string HomeURL;
    std::string AnimationURL;
    int32_t UseFTPTunnel = 0;
    // Identity block.
    std::string nickname;
    std::string Name;
    std::string Address;
    std::string Email;
    std::string PictureNormal;
    std::string PictureHappy;
    std::string PictureAngry;
    std::string PictureSad;
    int32_t SelFace = 0;
    std::string Gender;
    std::string Hobbies;
    std::string Occupation;
    std::string PersQuote;
    // End of the identity block.
    int32_t PersonsNum = 0;
    int32_t TourCapacity = 0;
    std::string TourName;
    int32_t tourNameIsDefault = 0;
    std::string TourPicture2;
    std::string TourPicture11;
    int32_t FileIPWarning = 0;
    int32_t CallIPWarning = 0;
    int32_t PlayCallRing = 0;
    int32_t IgnoreAllCalls = 0;
    std::string CallRingSound;
    int32_t PlayCallHangup = 0;
    std::string CallHangupSound;
    int32_t AudioEnabled = 0;
    std::string AudioDirectory;
    std::string AudioExeName;
    std::string BroadcastDirectory;
    std::string LastTipNew;
    int32_t showStartupTip = 0;
    int32_t ShowExitDialog = 0;
    int32_t MaxObservers = 0;
    std::string GestureDirectory;
    int32_t GestureSounds = 0;
    std::string CacheDirectory;
    std::string Favorite;
    int32_t Netscape = 0;
    uint16_t MSIE_MAJOR_MIN = 0;
    uint16_t MSIE_MAJOR_MAX = 0;
    uint16_t MSIE_MINOR_MIN = 0;
    uint16_t MSIE_MINOR_MAX = 0;
    uint16_t MSIE_BUILD_MIN = 0;
    uint16_t MSIE_BUILD_MAX = 0;
    uint16_t Netscape_MAJOR_MIN = 0;
    uint16_t Netscape_MAJOR_MAX = 0;
    int32_t stageBackground = 0;
    int32_t IgnoreAllIMs = 0;
    std::string AwayMsg;
    std::string ImSound;
    int32_t showMyRow = 0;
    std::string EmoticonPath;
    int32_t DisplayEmoticons = 0;
    int32_t MaxEmoticonsPerLine = 0;
    int32_t PlacesLastTab = 0;
    int32_t EnableSendingFiles = 0;
    std::string Resources;
    // Login link: its four texts (Part1 to Part4), kept for the run and not saved.
    std::array<std::string, 4> loginParts;

private:
    using Key = win::profile::SettingsKey<CAppSettings>;
    // The keys ReadSettings reads and WriteSettings writes, with their defaults and bounds.
    static std::span<const Key> Keys();
    // The edition's default place; empty without an edition source.
    std::string DefaultPlace() const;
    // programFolder + value for a relative value, the value itself for an absolute one.
    std::string ApplyPathRule(std::string_view value) const;
    // GetString of a path, with ApplyPathRule applied to a value that is not empty.
    std::string GetPath(const char* section, const char* key, std::string_view def) const;
    // The value of key into buffer, as GetString reads it; its length, 0 when missing or empty.
    static constexpr uint32_t kTextBuffer = 255;
    uint32_t ReadText(const char* section, const char* key, char (&buffer)[kTextBuffer]) const;
    class SectionName;
    // The value without programFolder in front, when it starts with it.
    std::string RelativeOnSave(const std::string& value) const;
    std::string ServerHost() const;

    // While WriteSettings runs: the keys to write in one rewrite of the file, not one each.
    mutable std::vector<win::ProfileEntry>* m_batch = nullptr;

    IScreenSize* m_screen = nullptr;
    IEditionSource* m_edition = nullptr;
    IAppState* m_app = nullptr;
    IInputPaneHost* m_inputPaneHost = nullptr;
};

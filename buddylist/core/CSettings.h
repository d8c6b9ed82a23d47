#pragma once
// kesto's settings: every option in memory with a getter and a setter, the sections and keys that
// hold them with their defaults, and the orders in which they are loaded and saved. Two files hold
// them: the main file and a person file per member who signed on here (section Persons maps the
// member to it). The four storage operations are a subclass's (CIniSettings); here they store
// nothing. Passwords never reach a settings file: their keys are written empty and the values
// go to the secret store through the subclass.

#include "platform/profile/SettingsKeyTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct SettingsRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 10;
    int32_t bottom = 10;
    friend bool operator==(const SettingsRect&, const SettingsRect&) = default;
};

class CSettings
{
public:
    CSettings();
    virtual ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Storage on the current file.
    virtual std::string GetString(const char* section, const char* key, const std::string& def);
    virtual int32_t GetInt(const char* section, const char* key, int32_t def);
    virtual void WriteString(const char* section, const char* key, const std::string& text);
    virtual void WriteInt(const char* section, const char* key, int32_t value);

    virtual void Load();
    virtual void Save();
    virtual void LoadUser();
    virtual void SaveUser();
    virtual void SaveSignOn();

    // The list file follows the member at every call; kept for the callers that reset it.
    virtual void ResetListFile() {}
    // The member's list file name without a folder: the Users entry, else the name that goes
    // with the member's person file; empty without a member.
    virtual std::string GetListFileName();
    // Short name + ".dat".
    static std::string ListFileNameFor(std::string_view memberName);
    // The member's person file.
    virtual std::string GetPersonFileName();
    // The first 8 bytes (never splitting a character); 7 when the eighth is the last ".".
    static std::string ShortName(std::string_view memberName);
    // The member name up to its first "@", at most 8 bytes.
    static std::string NickNameFor(std::string_view memberName);

    const std::string& GetCurrentFile() const { return m_currentFile; }
    void SetCurrentFile(std::string file) { m_currentFile = std::move(file); }
    const std::string& GetMainFile() const { return m_mainFile; }
    int32_t GetPersonCount() const { return m_personCount; }
    bool IsNewPerson() const { return m_newPerson != 0; }

    // Read directly by the main frame: minutes without activity before asking, 0 none.
    int32_t m_idleMinutes = 0;

    // ---- Section SignOn (main file)
    const std::string& GetLastName() const { return m_lastName; }
    virtual void SetLastName(std::string v) { m_lastName = std::move(v); }
    const std::string& GetPassword() const { return m_password; }
    virtual void SetPassword(std::string v) { m_password = std::move(v); }
    const std::string& GetCommunity() const { return m_community; }
    virtual void SetCommunity(std::string v) { m_community = std::move(v); }
    const std::string& GetProtocolHandler() const { return m_protocolHandler; }

    // ---- Section Settings (main file)
    int32_t GetCheckSavePass() const { return m_checkSavePass; }
    virtual void SetCheckSavePass(int32_t v) { m_checkSavePass = v; }
    int32_t GetShowSignOn() const { return m_showSignOn; }
    virtual void SetShowSignOn(int32_t v) { m_showSignOn = v; }
    int32_t GetLaunchAtStartup() const { return m_launchAtStartup; }
    virtual void SetLaunchAtStartup(int32_t v) { m_launchAtStartup = v; }

    // ---- Section Connectivity (main file)
    int32_t GetUseSocksProxy() const { return m_useSocksProxy; }
    virtual void SetUseSocksProxy(int32_t v) { m_useSocksProxy = v; }
    const std::string& GetServer() const { return m_server; }
    virtual void SetServer(std::string v) { m_server = std::move(v); }
    int32_t GetPort() const { return m_port; }
    virtual void SetPort(int32_t v) { m_port = v; }
    int32_t GetProtocol() const { return m_protocol; }
    virtual void SetProtocol(int32_t v) { m_protocol = v; }
    const std::string& Get4UserId() const { return m_4UserId; }
    virtual void Set4UserId(std::string v) { m_4UserId = std::move(v); }
    int32_t Get5NamePassword() const { return m_5NamePassword; }
    virtual void Set5NamePassword(int32_t v) { m_5NamePassword = v; }
    const std::string& Get5Name() const { return m_5Name; }
    virtual void Set5Name(std::string v) { m_5Name = std::move(v); }
    const std::string& Get5Password() const { return m_5Password; }
    virtual void Set5Password(std::string v) { m_5Password = std::move(v); }
    int32_t Get5NameResolution() const { return m_5NameResolution; }
    virtual void Set5NameResolution(int32_t v) { m_5NameResolution = v; }
    const std::string& GetHttpsServer() const { return m_httpsServer; }
    virtual void SetHttpsServer(std::string v) { m_httpsServer = std::move(v); }
    int32_t GetHttpsPort() const { return m_httpsPort; }
    virtual void SetHttpsPort(int32_t v) { m_httpsPort = v; }

    // ---- Person values (the current file at LoadUser and SaveUser)
    int32_t GetInvisible() const { return m_invisible; }
    virtual void SetInvisible(int32_t v) { m_invisible = v; }
    int32_t GetBeepIM() const { return m_beepIM; }
    virtual void SetBeepIM(int32_t v) { m_beepIM = v; }
    int32_t GetBeepConfIM() const { return m_beepConfIM; }
    virtual void SetBeepConfIM(int32_t v) { m_beepConfIM = v; }
    int32_t GetBeepBuddy() const { return m_beepBuddy; }
    virtual void SetBeepBuddy(int32_t v) { m_beepBuddy = v; }
    int32_t GetAlwaysOnTop() const { return m_alwaysOnTop; }
    virtual void SetAlwaysOnTop(int32_t v) { m_alwaysOnTop = v; }
    int32_t GetShowOnlineOnly() const { return m_showOnlineOnly; }
    virtual void SetShowOnlineOnly(int32_t v) { m_showOnlineOnly = v; }
    int32_t GetStatusBar() const { return m_statusBar; }
    virtual void SetStatusBar(int32_t v) { m_statusBar = v; }
    SettingsRect GetWindowRect() const { return m_windowRect; }
    virtual void SetWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        m_windowRect = {left, top, right, bottom};
    }
    const std::string& GetAwayMessage() const { return m_awayMessage; }
    virtual void SetAwayMessage(std::string v) { m_awayMessage = std::move(v); }
    const std::string& GetAwayEmail() const { return m_awayEmail; }
    virtual void SetAwayEmail(std::string v) { m_awayEmail = std::move(v); }
    int32_t GetShowAwayMsg() const { return m_showAwayMsg; }
    virtual void SetShowAwayMsg(int32_t v) { m_showAwayMsg = v; }
    const std::string& GetInviteMsg() const { return m_inviteMsg; }
    virtual void SetInviteMsg(std::string v) { m_inviteMsg = std::move(v); }
    const std::string& GetInviteNickName() const { return m_inviteNickName; }
    virtual void SetInviteNickName(std::string v) { m_inviteNickName = std::move(v); }
    int32_t GetShowInviteMsg() const { return m_showInviteMsg; }
    virtual void SetShowInviteMsg(int32_t v) { m_showInviteMsg = v; }
    int32_t GetListChanged() const { return m_listChanged; }
    virtual void SetListChanged(int32_t v) { m_listChanged = v; }

    // Read and written in the current file at each call, never held: 1 or 0.
    virtual int32_t GetShowMinInfo();
    virtual void SetShowMinInfo(int32_t v);
    virtual int32_t GetShowExitDlg();
    virtual void SetShowExitDlg(int32_t v);
    virtual int32_t GetShowSwitchDlg();
    virtual void SetShowSwitchDlg(int32_t v);

protected:
    // The secret store, the subclass's; here nothing is kept.
    virtual std::string ReadSecret(std::string_view) { return {}; }
    virtual void WriteSecret(std::string_view, const std::string&) {}
    // A person-file path read from section Persons, as the subclass lets it be used.
    virtual std::string UsablePersonFile(const std::string& stored) { return stored; }
    // The Users entry of the member, or "".
    std::string UsersEntry();

private:
    using Key = win::profile::SettingsKey<CSettings>;
    // The steps of a load and a save, each a group of the keys: the main file's keys before and after
    // the SOCKS5 password's place, the sign-on's, and the person file's before and after the list
    // file and the window.
    enum KeyGroup
    {
        kMainKeys,
        kMainKeysAfterPassword,
        kSignOnKeys,
        kUserKeys,
        kUserKeysAfterWindow,
    };
    static std::span<const Key> Keys();

    // Takes a password left scrambled in the main file into the secret store, once.
    std::string TakeLegacyPassword(const char* section, const char* key, std::string_view secret);
    int32_t GetFlag(const char* key);
    void SetFlag(const char* key, int32_t v);

    std::string m_currentFile;
    std::string m_mainFile;
    int32_t m_personCount = 0;
    int32_t m_newPerson = 1;

    std::string m_lastName;
    std::string m_password;
    std::string m_community;
    std::string m_protocolHandler;
    int32_t m_checkSavePass = 1;
    int32_t m_showSignOn = 1;
    int32_t m_launchAtStartup = 1;
    int32_t m_useSocksProxy = 0;
    std::string m_server;
    int32_t m_port = 1080;
    int32_t m_protocol = 0;
    std::string m_4UserId;
    int32_t m_5NamePassword = 0;
    std::string m_5Name;
    std::string m_5Password;
    int32_t m_5NameResolution = 0;
    std::string m_httpsServer;
    int32_t m_httpsPort = 80;

    int32_t m_invisible = 0;
    int32_t m_beepIM = 1;
    int32_t m_beepConfIM = 1;
    int32_t m_beepBuddy = 1;
    int32_t m_alwaysOnTop = 0;
    int32_t m_showOnlineOnly = 0;
    int32_t m_statusBar = 1;
    SettingsRect m_windowRect;
    std::string m_awayMessage;
    std::string m_awayEmail;
    int32_t m_showAwayMsg = 1;
    std::string m_inviteMsg;
    std::string m_inviteNickName;
    int32_t m_showInviteMsg = 1;
    int32_t m_listChanged = 1;
};

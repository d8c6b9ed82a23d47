#pragma once
// The settings on INI files in kesto's folder: the main file "kesto.ini" and the person files
// beside it, each made with mode 0600 before its first write (they hold member names and the
// away address); the alert and emoticon values; the passwords in the platform's secret store.

#include "buddylist/core/CSettings.h"

#include <string>

class CIniSettings : public CSettings
{
public:
    // programFolder: where the shipped sound and emoticon files lie, after kesto's folder.
    explicit CIniSettings(std::string programFolder);
    ~CIniSettings() override;

    // "<home>/kesto/kesto.ini".
    static std::string MainSettingsFile();

    // Texts are read into the 255-byte buffer of old: at most 254 bytes, never splitting a
    // character; an empty text gives the default.
    std::string GetString(const char* section, const char* key, const std::string& def) override;
    int32_t GetInt(const char* section, const char* key, int32_t def) override;
    void WriteString(const char* section, const char* key, const std::string& text) override;
    void WriteInt(const char* section, const char* key, int32_t value) override;

    void Load() override;
    void Save() override;
    // The Users entry (a file name in kesto's folder), else the person file's stem + ".dat".
    std::string GetListFileName() override;
    // The member's entry in Persons; for a new member the short name + ".txt" or, when another
    // member's entry or an existing file has that name, the short name + "1", "2", ...
    std::string GetPersonFileName() override;

    const std::string& GetMessageAlertFile() const { return m_messageAlertFile; }
    void SetMessageAlertFile(std::string v) { m_messageAlertFile = std::move(v); }
    const std::string& GetConfMessageAlertFile() const { return m_confMessageAlertFile; }
    void SetConfMessageAlertFile(std::string v) { m_confMessageAlertFile = std::move(v); }
    int32_t GetBlinkOnMessage() const { return m_blinkOnMessage; }
    void SetBlinkOnMessage(int32_t v) { m_blinkOnMessage = v; }
    int32_t GetBlinkOnConfMessage() const { return m_blinkOnConfMessage; }
    void SetBlinkOnConfMessage(int32_t v) { m_blinkOnConfMessage = v; }
    const std::string& GetPeopleEntryAlertFile() const { return m_peopleEntryAlertFile; }
    void SetPeopleEntryAlertFile(std::string v) { m_peopleEntryAlertFile = std::move(v); }
    int32_t GetBlinkOnPeopleEntry() const { return m_blinkOnPeopleEntry; }
    void SetBlinkOnPeopleEntry(int32_t v) { m_blinkOnPeopleEntry = v; }
    // The people-exit values have no key: memory only, no sound file, no sound, no blink.
    const std::string& GetPeopleExitAlertFile() const { return m_peopleExitAlertFile; }
    void SetPeopleExitAlertFile(std::string v) { m_peopleExitAlertFile = std::move(v); }
    int32_t GetBeepPeopleExit() const { return m_beepPeopleExit; }
    void SetBeepPeopleExit(int32_t v) { m_beepPeopleExit = v; }
    int32_t GetBlinkOnPeopleExit() const { return m_blinkOnPeopleExit; }
    void SetBlinkOnPeopleExit(int32_t v) { m_blinkOnPeopleExit = v; }
    const std::string& GetEmoFile() const { return m_emoFile; }
    void SetEmoFile(std::string v) { m_emoFile = std::move(v); }
    int32_t GetPlayEmo() const { return m_playEmo; }
    void SetPlayEmo(int32_t v) { m_playEmo = v; }
    int32_t GetMaxEmo() const { return m_maxEmo; }
    void SetMaxEmo(int32_t v) { m_maxEmo = v; }

protected:
    std::string ReadSecret(std::string_view name) override;
    void WriteSecret(std::string_view name, const std::string& value) override;
    std::string UsablePersonFile(const std::string& stored) override;

private:
    std::string ReadMain(const char* section, const std::string& key);
    std::string Resolved(const std::string& value) const;

    std::string m_programFolder;
    std::string m_messageAlertFile;
    std::string m_confMessageAlertFile;
    int32_t m_blinkOnMessage = 1;
    int32_t m_blinkOnConfMessage = 1;
    std::string m_peopleEntryAlertFile;
    int32_t m_blinkOnPeopleEntry = 1;
    std::string m_peopleExitAlertFile;
    int32_t m_beepPeopleExit = 0;
    int32_t m_blinkOnPeopleExit = 0;
    std::string m_emoFile;
    int32_t m_playEmo = 1;
    int32_t m_maxEmo = 5;
};

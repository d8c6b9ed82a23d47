/*
 * Gives each section name one compile-time spelling that readers and writers of a settings file
 * can share; with a changed value, entries stored under the old name would no longer be found.
 */
#pragma once
// The sections of kesto's settings files.

struct SettingsSection
{
    static constexpr const char* SignOn = "SignOn";
    static constexpr const char* Settings = "Settings";
    static constexpr const char* Connectivity = "Connectivity";
    static constexpr const char* Persons = "Persons";
    static constexpr const char* Users = "Users";
    static constexpr const char* Timer = "Timer";
    static constexpr const char* Messages = "Messages";
    static constexpr const char* General = "General";
    static constexpr const char* Alerts = "Alerts";
    static constexpr const char* Emoticons = "Emoticons";
};

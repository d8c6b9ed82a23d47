#pragma once
// Preferences' Alerts page (502): for a new message, a person coming online, a conference message
// and a person leaving (kept, never shown), whether the tray icon blinks and which sound plays.

#include "platform/framework/CPropertyPage.h"

#include <string>

class CIniSettings;

class CAlertsPage : public win::CPropertyPage
{
public:
    static constexpr win::UINT kTemplate = 502;

    // The alerts in page order; each row of controls is {blink, play, file, browse}.
    enum Alert
    {
        NewMessage,
        PeopleEntry,
        ConfMessage,
        PeopleExit,
        AlertCount
    };
    struct Controls
    {
        int blink, play, file, browse;
    };
    static constexpr Controls kControls[AlertCount] = {{1058, 1059, 1061, 1060},
                                                       {1062, 1063, 1065, 1064},
                                                       {1066, 1067, 1068, 1069},
                                                       {1074, 1075, 1077, 1076}};

    explicit CAlertsPage(const CIniSettings& settings);

    // Reads the controls; false (after its box) when People Entry or New Message is to play no file.
    bool Check();
    void Write(CIniSettings& settings) const;

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    struct Values
    {
        int blink = 0, play = 0;
        std::string file;
    };
    void Read();
    void Fill();
    void Browse(Alert alert);

    Values m_alerts[AlertCount];
};

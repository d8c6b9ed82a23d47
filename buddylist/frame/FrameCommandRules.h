#pragma once
// When each command of kesto's menus and accelerators is offered, with its check mark, radio
// mark or text, from what the frame knows at the moment the menu opens.

#include "buddylist/frame/IFrameParts.h"

#include <optional>
#include <string>

namespace framecmd {

// Command ids of the frame's menus (main menu 128, tray menu 101, strip menu 202) and
// accelerators.
constexpr unsigned kAdd = 32772, kRemove = 32773, kSendMessage = 32774, kReconnect = 32775, kImport = 32776,
                   kExport = 32777, kRename = 32778, kActive = 32779, kAlwaysOnTop = 32780, kSignIn = 32781,
                   kHowToUse = 32782, kOnlineOnly = 32783, kDirectory = 32784, kOpenList = 32785,
                   kTrayExit = 32786, kLaunchAtStartup = 32787, kRegister = 32791, kChangePassword = 32792,
                   kChangeProfile = 32793, kSelectionUp = 32794, kSelectionDown = 32795, kPreferences = 32803,
                   kWhoCanSeeMe = 32804, kAway = 32807, kHidden = 32808, kMerge = 32809, kConference = 32811,
                   kTellAbout = 32819, kMemberProfileEntry = 32820, kMoreInfo = 32823, kViewProfile = 32825,
                   kLaunchChatClient = 32826, kAbout = 57664, kExit = 57665, kStatusBar = 59393;

struct FrameFacts
{
    bool serviceUp = false;
    bool savedMemberName = false; // "LastName" not empty
    bool signInAllowed = true;
    bool chatClientRunning = false; // a "ZXFrame" window is published
    int invisible = 0;              // 0 active, 1 away, 2 hidden
    bool onlineOnly = false;
    bool alwaysOnTop = false;
    bool launchAtStartup = false;
    PanelCommandState panel;
};

struct CommandLook
{
    bool enabled = true;
    std::optional<int> check; // a check mark: 0 or 1
    std::optional<bool> radio;
    std::optional<std::string> text;
    friend bool operator==(const CommandLook&, const CommandLook&) = default;
};

// The look of one of the frame's own commands; nullopt for an id the frame does not rule.
std::optional<CommandLook> LookOf(unsigned id, const FrameFacts& facts);

} // namespace framecmd

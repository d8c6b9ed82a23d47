#pragma once
// The frame's dialogs in the program: the away message (200), the idle question (432), the
// switch question (154), the exit confirmation (153), Import List (202), the list files' file
// dialog, the notice after minimizing to the tray (152), About (101), Preferences and Who Can See Me
// (130).

#include "buddylist/frame/IFrameParts.h"

class KestoFrameDialogs : public IFrameDialogs
{
public:
    bool AskAwayMessage(std::string& message, int32_t& showAgain) override;
    bool AskStayOnline() override;
    void CloseStayOnline() override;
    bool AskSignOnSwitch(const std::string& question) override;
    bool ConfirmExit() override;
    ImportChoice AskImportList() override;
    // "Buddies Files (*.dat)", extension "dat", overwrite prompt on saving; no owner.
    bool AskListFileName(bool open, std::string& path) override;
    void ShowMinimizeNotice() override;
    void ShowAbout() override;
    // Only kesto's own settings (on their files) carry every page's values; others open nothing.
    bool EditPreferences(CSettings& settings) override;
    void ShowWhoCanSeeMe(CBuddyManager& manager, win::CWnd* owner) override;
};

#pragma once
// The tips of the day: shows the next tip of a topic in the modeless tip dialog and remembers,
// per topic, the last tip shown and whether the member wants that topic's tips, in the settings'
// states text. General tips (topic 1) show at start-up or on request, tour tips (2) when the
// member joins a tour, auditorium tips (3) on arrival in an auditorium, observing tips (5) when
// the member observes a full room.

#include "client/community/tips/CTipState.h"
#include "client/core/neighbours/ITips.h"

#include <memory>
#include <vector>

class CTipDlg;
class IRoomApp;
class ITipSettings;

class CTipManager : public ITips
{
public:
    // The settings and the application, whose window list the dialog's tip panel joins, outlive
    // the manager.
    CTipManager(ITipSettings& settings, IRoomApp& app);
    ~CTipManager() override;

    // Shows the topic's next tip in a new dialog. Unforced, nothing shows for a topic the member
    // turned off, for general tips while the show-tips flag is clear, and for general and
    // auditorium tips never asked for before.
    void ShowTip(int topic, bool forced) override;
    // The current topic's next tip in the dialog on screen.
    void NextTip();
    // The member's choice for the current topic, written to the settings at once.
    void SetTopicEnabled(bool enabled);

    // The dialog goes at once (the program's end, while the windows it draws with are there).
    void CloseDialog();

    // The dialog of the last tip (its window goes when the member closes it); null before.
    CTipDlg* Dialog() const { return m_dialog.get(); }

private:
    CTipState* FindState(int topic);
    void WriteStates();

    ITipSettings& m_settings;
    IRoomApp& m_app;
    std::vector<CTipState> m_states;
    bool m_loaded = false;
    std::unique_ptr<CTipDlg> m_dialog;
    int m_currentTopic = -1;
    // Set while NextTip puts the next tip into the open dialog, from that dialog's own handler.
    bool m_nextInProgress = false;
};

#pragma once
// What the application's commands ask of the status picture's look and the auditorium's dialogs:
// the program's command site hands these on to here; the status picture's state is the program's
// stand-in's.

#include "client/core/commands/IAppCommandUi.h"

#include <cstdint>
#include <optional>
#include <string>

class IStatusPicture;
class ProgramEvents;

class CommandUiStandIn
{
public:
    // Both outlive this object; without the auditorium's events (null) their dialogs do not open.
    explicit CommandUiStandIn(IStatusPicture& status, ProgramEvents* events = nullptr)
        : m_status(status), m_events(events)
    {
    }

    int GetStatusState();
    void ShowStatusState(int state);
    void ShowInviteeSelection();
    void OpenParticipateDialog();
    bool EventQuestionHasEntries();

private:
    IStatusPicture& m_status;
    ProgramEvents* m_events;
};

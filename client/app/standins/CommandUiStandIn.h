#pragma once
// What the application's commands ask of the windows not built yet: the status picture's look,
// the place's browser frame and the community dialogs. The program's command site hands these on to here; none of those windows exists, so
// the commands that need one do nothing, and the status picture's state is the program's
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
    // The status picture outlives this object.
    explicit CommandUiStandIn(IStatusPicture& status) : m_status(status) {}
    // The program's auditorium events, set at the root once the application exists.
    void UseEvents(ProgramEvents* events) { m_events = events; }

    int GetStatusState();
    void ShowStatusState(int state);
    bool CanGoBack();
    bool CanGoForward();
    bool IsLoading();
    void GoBack();
    void GoForward();
    void Reload();
    void StopLoading();
    bool RefreshFrameState();
    void ShowInviteeSelection();
    void OpenParticipateDialog();
    bool EventQuestionHasEntries();
    bool BrowserControlAvailable();
    void MarkBrowserControlInUse();

private:
    IStatusPicture& m_status;
    ProgramEvents* m_events = nullptr;
};

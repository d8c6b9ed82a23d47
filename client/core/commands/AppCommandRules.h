#pragma once
// The enable and check rules of the application's commands, as one table over the state the
// commands read. The application gathers the state when the framework asks for a command's
// state (before a menu opens or a tab row is drawn) and applies the answer.

#include <optional>

// What the rules read; the application fills it from the place, the settings and its windows.
struct AppCommandState
{
    bool running = false;     // start-up has finished and shutdown has not begun
    bool placeExists = false; // the application has its CPlace
    bool signedOn = false;    // the local member has an id
    bool entered = false;     // the place has an id
    bool ready = false;       // the status indicator is in state 1 or 2
    bool inRoom = false;      // the local user lies within the place's list0
    bool auditorium = false;  // the current place is an auditorium
    bool connecting = false;
    bool adopted = false; // the chat window runs inside another program's frame
    int layoutMode = 0;   // 0 Classic, 1 Browser Only, 2 Avatars Only, 3 KWO Classic

    // The local user's parent in the tree.
    bool parentIsList1 = false;
    bool parentIsGroup = false; // a group, not one of the place's containers
    bool parentIsGameTable = false;
    bool tourOrGameGuest = false;
    bool inAuditoriumRow = false;
    bool onStage = false;   // the local member's stage flag in an auditorium
    bool maySpeak = false;  // a host invited the local member to speak to the auditorium

    int selectedPageType = 0; // of the selected tab page; 4 an instant-message page
    bool selectedHasTranscript = false;
    bool editAccepted = false; // the active input page accepts the edit command asked about
    bool canGoBack = false;
    bool canGoForward = false;
    bool loading = false;
    bool framePage = false; // the browser frame reports a page
    bool oldPlacesManager = false;
    bool directoryUrlSet = false;
    bool eventManagementUrlSet = false;
    bool avatarsShown = false;
    bool bigFaces = false;
    bool showMyRow = false;
    bool stageBackground = false;
    bool layoutMenuFlag = false;
    bool eventQuestionEntries = false;
    bool transcriptService = false;
};

struct AppCommandRule
{
    bool enabled = true;
    // The check mark, for the commands whose rule sets one.
    std::optional<bool> checked;
};

// The rule of a command; none for a command without an update rule (always enabled).
std::optional<AppCommandRule> EvaluateCommandRule(unsigned id, const AppCommandState& s);

// Whether the active chat page takes typed lines: in the room or on the stage, and in an
// auditorium also where the member may speak from the audience (its row's page, or any page once
// a host invited it to speak, whose room lines then go to that host).
bool ChatInputAllowed(const AppCommandState& s);

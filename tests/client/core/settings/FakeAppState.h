#pragma once
// The application's state as a test sets it: running, the names display, the local member's
// names and the server host.

#include "client/core/settings/IAppState.h"

#include <string>

class FakeAppState : public IAppState
{
public:
    bool running = false;
    bool showsNames = false;
    std::string memberName;
    std::string elementName;
    std::string host = "chat.example.net";
    bool IsRunning() override { return running; }
    bool ShowsNames() override { return showsNames; }
    std::string GetLocalMemberName() override { return memberName; }
    std::string GetLocalElementName() override { return elementName; }
    std::string GetServerHost() override { return host; }
};

// The state of an application that has started.
inline FakeAppState RunningAppState()
{
    FakeAppState state;
    state.running = true;
    return state;
}

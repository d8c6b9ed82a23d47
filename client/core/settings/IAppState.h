#pragma once
// The application state the settings consult: whether the program is running, the names of the
// local member, and the community server host that selects the identity.

#include <string>

class IAppState
{
public:
    virtual ~IAppState() = default;
    virtual bool IsRunning() = 0;
    // The names-display flag: members are shown by their display names.
    virtual bool ShowsNames() = 0;
    // The local member's display name (GetMemberName of the local member).
    virtual std::string GetLocalMemberName() = 0;
    // The name in the local member's element info.
    virtual std::string GetLocalElementName() = 0;
    virtual std::string GetServerHost() = 0;
};

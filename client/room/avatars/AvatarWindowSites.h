#pragma once
// The sites an avatar window talks to: where it stands (the place's view, the chat window, the
// own avatar's state), the view's geometry and the settings its pictures follow, and what its
// menus, drops and commands reach, the program's message boxes and the application's window list,
// name bubble, edition and Participate command, and its modal state. Each outlives the windows
// made with it.

class IAvatarActionSite;
class IAvatarSite;
class IAvatarCommandSite;
class IMessageBoxes;
class IModalState;
class IOccupantSite;
class IRoomApp;

struct AvatarWindowSites
{
    IOccupantSite& occupants;
    IAvatarSite& avatars;
    IAvatarActionSite& actions;
    IAvatarCommandSite& commands;
    IMessageBoxes& boxes;
    IRoomApp& app;
    IModalState& modal;
};

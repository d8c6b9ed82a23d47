#pragma once
// The sites an avatar window talks to: where it stands (the place's view, the chat window, the
// own avatar's state), the view's geometry and the settings its pictures follow, and what its
// menus, drops and commands reach, and the program's message boxes. Each outlives the windows made with it.

class IAvatarActionSite;
class IAvatarSite;
class IAvatarCommandSite;
class IMessageBoxes;
class IOccupantSite;

struct AvatarWindowSites
{
    IOccupantSite& occupants;
    IAvatarSite& avatars;
    IAvatarActionSite& actions;
    IAvatarCommandSite& commands;
    IMessageBoxes& boxes;
};

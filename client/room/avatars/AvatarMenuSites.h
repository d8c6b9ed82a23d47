#pragma once
// The sites an avatar window's menus, drops and commands talk to; each outlives the windows made
// with it.

class IAvatarActionSite;
class IAvatarCommandSite;

struct AvatarMenuSites
{
    IAvatarActionSite& actions;
    IAvatarCommandSite& commands;
};

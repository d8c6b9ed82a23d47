#pragma once
// What the people page asks of the application beyond the avatar windows' site: its own commands
// (a new instant message 32797, Locate 32810, the own identity 32775, the ignore list 61263),
// the buddy-list program and an identity viewer for a person known only by a description.

#include "platform/base/WinTypes.h"

class ZxElementData;

class IPeoplePageSite
{
public:
    virtual ~IPeoplePageSite() = default;

    virtual void RunAppCommand(win::UINT command) = 0;
    virtual void LaunchBuddyList() = 0;
    // Makes and registers the person's identity viewer with its ignored state.
    virtual void OpenDescribedIdentity(const ZxElementData& person, bool ignored) = 0;
};

#pragma once
// What a member asks of the application's group objects (CRoomGroup and its kinds).

#include "platform/base/WinTypes.h"

class ZxGroup;

class IMemberGroups
{
public:
    virtual ~IMemberGroups() = default;

    virtual bool IsTourOrGame(const ZxGroup& group) = 0;
    virtual bool IsGame(const ZxGroup& group) = 0;
    virtual bool IsOneOnOne(const ZxGroup& group) = 0;
    virtual bool IsRow(const ZxGroup& group) = 0;
    virtual bool IsGameWindowShown(const ZxGroup& group) = 0;
    // CRoomGroup::CreateWindow: non-zero on success.
    virtual int CreateWindow(ZxGroup& group) = 0;
    virtual void ReleaseGameWindow(ZxGroup& group) = 0;
};

#pragma once
// Who hears of a group's changes besides its window and automation clients: the people manager
// and list, and the status picture.

class ZxGroup;

class IGroupNotices
{
public:
    virtual ~IGroupNotices() = default;

    // The people manager: adds the group with its "entered the room" line, removes it with its
    // "left the room" line, refreshes it, or is told its state changed.
    virtual void PeopleAdd(ZxGroup& group) = 0;
    virtual void PeopleRemove(ZxGroup& group) = 0;
    virtual void PeopleRefresh(ZxGroup& group) = 0;
    virtual void PeopleStateChanged(ZxGroup& group) = 0;

    // CStatusPicture::SetState: 0 before a move or group request, 1 after it settled.
    virtual void SetStatusState(int state) = 0;
};

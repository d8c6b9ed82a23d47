#pragma once
// Who hears of a member's changes besides its windows and automation clients: the people manager
// and list, the status picture, the tips and the auditorium seat map.

class ZxGroup;
class ZxMember;

class IMemberNotices
{
public:
    virtual ~IMemberNotices() = default;

    // ---- people manager and list ----
    // Adds with the "entered the room" line, removes with the "left the room" line.
    virtual void PeopleAdd(ZxMember& member) = 0;
    virtual void PeopleRemove(ZxMember& member) = 0;
    virtual void PeopleRefresh(ZxMember& member) = 0;
    // The member founded a group: the list shows the new group with the member in it.
    virtual void PeopleGroupFounded(ZxMember& member) = 0;
    virtual void PeopleRedraw() = 0;
    virtual void PeopleRedrawStage() = 0;
    virtual void PeopleStateChanged(ZxGroup& group) = 0;

    // ---- status picture, tips, seat map, identity windows ----
    virtual void SetStatusState(int state) = 0;
    virtual void ShowTip(int topic) = 0;
    virtual void RefreshSeatMap() = 0;
    // Opens the seat map (or clears its selection when open).
    virtual void OpenSeatMap() = 0;
    virtual void ClearSeatMapSelection() = 0;
    virtual void RefreshIdentityWindow(ZxMember& member) = 0;
};

#pragma once
// Who hears of the members' and groups' changes: the people area goes to the program's people
// (ProgramPeople), the status picture's state to the program's status picture, tips to the
// program's tip manager, the seat map's to the program's seat map and the identity viewers'
// refresh to the program's member windows.

#include "client/room/groups/IGroupNotices.h"
#include "client/room/members/IMemberNotices.h"

class CTipManager;
class ProgramMemberWindows;
class ProgramPeople;
class ProgramSeatMap;
class IStatusPicture;

class ProgramElementNotices : public IMemberNotices, public IGroupNotices
{
public:
    // Each outlives this object.
    ProgramElementNotices(IStatusPicture& status, CTipManager& tips, ProgramMemberWindows& members,
                          ProgramPeople& people, ProgramSeatMap& seatMap)
        : m_status(status), m_tips(tips), m_members(members), m_people(people), m_seatMap(seatMap)
    {
    }

    // ---- people manager and list ----
    void PeopleAdd(ZxMember& member) override;
    void PeopleAdd(ZxGroup& group) override;
    void PeopleRemove(ZxMember& member) override;
    void PeopleRemove(ZxGroup& group) override;
    void PeopleRefresh(ZxMember& member) override;
    void PeopleRefresh(ZxGroup& group) override;
    void PeopleGroupFounded(ZxMember& member) override;
    void PeopleRedraw() override;
    void PeopleRedrawStage() override;
    // Both sides tell the same of a group.
    void PeopleStateChanged(ZxGroup& group) override;

    // ---- status picture, tips, seat map, identity windows ----
    void SetStatusState(int state) override;
    void ShowTip(int topic) override;
    void RefreshSeatMap() override;
    void OpenSeatMap() override;
    void ClearSeatMapSelection() override;
    void RefreshIdentityWindow(ZxMember& member) override;

private:
    IStatusPicture& m_status;
    CTipManager& m_tips;
    ProgramMemberWindows& m_members;
    ProgramPeople& m_people;
    ProgramSeatMap& m_seatMap;
};

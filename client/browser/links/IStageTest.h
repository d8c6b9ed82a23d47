#pragma once
// The room view's stage test for web-page actions: the current place is an auditorium
// (IsAuditoriumPlace) and the local member stands in the place's main member container
// (CMember::IsInMainContainer), that is on its stage.

class CPlace;

class IStageTest
{
public:
    virtual ~IStageTest() = default;
    virtual bool IsOnStage(CPlace& place) = 0;
};

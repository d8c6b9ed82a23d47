#pragma once
// Whether the local member is on the stage for a web page's action: the place is an auditorium
// and the local member stands in its room container (CMember::IsInRoom), not in a row or group.

#include "client/browser/links/IStageTest.h"

class AppStageTest : public IStageTest
{
public:
    bool IsOnStage(CPlace& place) override;
};

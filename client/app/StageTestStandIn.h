#pragma once
// The room view's stage test until the room view is built: no place has a stage, so an action
// link that needs the local member on stage is refused.

#include "client/browser/IStageTest.h"

class StageTestStandIn : public IStageTest
{
public:
    bool IsOnStage(CPlace& place) override;
};

/*
 * Answers false for each place without looking at it, after a call to NotBuiltYet.
 */
#include "client/app/StageTestStandIn.h"

#include "client/app/NotBuiltYet.h"

bool StageTestStandIn::IsOnStage(CPlace& /*place*/)
{
    NotBuiltYet("room view", "IsOnStage");
    return false;
}

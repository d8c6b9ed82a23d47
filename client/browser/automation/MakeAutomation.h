#pragma once
// The program's automation owner: the service "Rarozed" for the module, with the site over the
// application and its place, and the real game host (the owner creates it with itself as the
// host's owner). The program makes it once, after the place and the local member exist, and
// makes it the application's automation neighbour:
//
//     std::unique_ptr<CAutomation> automation = MakeAutomation(app);
//     CoreNeighbours neighbours = app.Neighbours();
//     neighbours.automation = automation.get();
//     app.SetNeighbours(neighbours);

#include "client/browser/automation/CAutomation.h"

#include <memory>

class CRarozedApp;
class IAutomationSite;

std::unique_ptr<CAutomation> MakeAutomation(CRarozedApp& app);
// The same with a site of the caller's (one that reaches the room view's objects).
std::unique_ptr<CAutomation> MakeAutomation(std::unique_ptr<IAutomationSite> site);

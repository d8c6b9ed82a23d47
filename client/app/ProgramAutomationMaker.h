#pragma once
// The program's automation owner: client/browser's CAutomation with the program's site (the
// application and the room view's objects) and the real game host (MakeAutomation), made at its step of start-up and ended
// at shutdown.

#include "client/core/neighbours/IAutomationMaker.h"

#include <memory>

class CAutomation;
class CPendingList;
class CRarozedApp;

class ProgramAutomationMaker : public IAutomationMaker
{
public:
    // Both outlive this object; the owner's private texts go through the pending list.
    ProgramAutomationMaker(CRarozedApp& app, CPendingList& pending);
    ~ProgramAutomationMaker() override;

    IAutomationOwner* MakeAutomation() override;
    void EndHostedGame() override;
    void DestroyAutomation() override;

private:
    CRarozedApp& m_app;
    CPendingList& m_pending;
    std::unique_ptr<CAutomation> m_automation;
};

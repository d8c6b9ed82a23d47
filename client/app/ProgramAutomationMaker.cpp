/*
 * Owns the automation object between start-up and shutdown. Callers get a plain pointer, which
 * dies at DestroyAutomation or when MakeAutomation runs again. EndHostedGame reaches the game
 * through that object, so it has to run before DestroyAutomation.
 */
#include "client/app/ProgramAutomationMaker.h"

#include "client/app/elements/ProgramAutomationSite.h"
#include "client/browser/automation/MakeAutomation.h"
#include "client/core/games/CGameHost.h"

ProgramAutomationMaker::ProgramAutomationMaker(CRarozedApp& app, CPendingList& pending) : m_app(app), m_pending(pending) {}

// Defined here because the header only forward-declares CAutomation, and unique_ptr needs the full
// type to delete it.
ProgramAutomationMaker::~ProgramAutomationMaker() = default;

IAutomationOwner* ProgramAutomationMaker::MakeAutomation()
{
    // The leading :: picks the free function; without it the name would find this method.
    m_automation = ::MakeAutomation(std::make_unique<ProgramAutomationSite>(m_app, m_pending));
    return m_automation.get();
}

void ProgramAutomationMaker::EndHostedGame()
{
    if (!m_automation)
        return;
    if (CGameHost* host = m_automation->GetGameHost()) {
        host->EndGame();
        host->Release();
    }
}

void ProgramAutomationMaker::DestroyAutomation()
{
    m_automation.reset();
}

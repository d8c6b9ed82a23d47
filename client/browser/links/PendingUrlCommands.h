#pragma once
// Action commands that wait for the answer to their lookup request, owned by the window that
// received their links. Bounded, so a page cannot make the list grow without end.

#include "lib/tmbl/TmblList.h"

#include <cstdint>
#include <memory>
#include <string>

class CUrlCommand;
class IActionPlace;

class PendingUrlCommands
{
public:
    static constexpr uint32_t kMaxPendingCommands = 32;

    // Takes the command; the oldest gives way when the list is full.
    void Add(CUrlCommand* command);
    // Completes and deletes the command waiting for this request; false when none does.
    bool OnUrlReply(uint32_t requestNumber, const TmblList& members);
    uint32_t Count() const { return m_commands.count(); }

private:
    TmblList m_commands{0};
};

// The action command of the address; null when the address is not an action link.
std::unique_ptr<CUrlCommand> ParseActionLink(const std::string& address, IActionPlace& place,
                                             const std::string& kwoSuffix);
// Carries out a parsed command: one that waits is added to pending, every other one is deleted at
// once. An untrusted command is dropped unrun.
void RunActionCommand(std::unique_ptr<CUrlCommand> command, bool trusted, PendingUrlCommands& pending);
// Parses and carries out an action link: false when the address is not one.
bool RunActionLink(const std::string& address, IActionPlace& place, const std::string& kwoSuffix,
                   bool trusted, PendingUrlCommands& pending);

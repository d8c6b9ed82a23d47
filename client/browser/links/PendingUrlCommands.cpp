/*
 * Turns action links into commands, runs them, and keeps the unfinished ones until their answer
 * comes. RunActionLink parses and passes on to RunActionCommand, where an Execute that returns
 * false puts the command in the pending list; OnUrlReply later matches it by request number.
 */
#include "client/browser/links/PendingUrlCommands.h"

#include "client/browser/links/CUrlCommand.h"

void PendingUrlCommands::Add(CUrlCommand* command)
{
    if (m_commands.count() >= kMaxPendingCommands) {
        TmblListIter oldest = m_commands.first();
        m_commands.removeAt(oldest);
    }
    m_commands.append(command);
}

bool PendingUrlCommands::OnUrlReply(uint32_t requestNumber, const TmblList& members)
{
    // 0 is what PlaceActionTarget::SendRequest gives when there is no place, so it must match no
    // command.
    if (requestNumber == 0)
        return false;
    for (TmblListIter it = m_commands.first(); !it.atEnd(); it.next()) {
        auto* command = static_cast<CUrlCommand*>(it.item());
        if (command->GetRequestNumber() == requestNumber) {
            command->OnLookupReply(members);
            m_commands.removeAt(it);
            return true;
        }
    }
    return false;
}

std::unique_ptr<CUrlCommand> ParseActionLink(const std::string& address, IActionPlace& place,
                                             const std::string& kwoSuffix)
{
    auto command = std::make_unique<CUrlCommand>(place, kwoSuffix);
    if (!command->Parse(address))
        return nullptr;
    return command;
}

void RunActionCommand(std::unique_ptr<CUrlCommand> command, bool trusted, PendingUrlCommands& pending)
{
    // Tested left to right, so Execute runs only for a valid, trusted command; release() keeps the
    // unique_ptr from deleting one that waits.
    if (command->IsValid() && trusted && !command->Execute())
        pending.Add(command.release());
}

bool RunActionLink(const std::string& address, IActionPlace& place, const std::string& kwoSuffix,
                   bool trusted, PendingUrlCommands& pending)
{
    std::unique_ptr<CUrlCommand> command = ParseActionLink(address, place, kwoSuffix);
    if (!command)
        return false;
    RunActionCommand(std::move(command), trusted, pending);
    return true;
}

#pragma once
// The client core's hand-over of the suite's own links that the community server supplies (the
// address policy): place links move the member, action links are carried out. They come from the
// community, so action links are honoured; commands that wait stay here until their answer.

#include "client/browser/links/PendingUrlCommands.h"
#include "client/core/commands/IPlaceLinkParsers.h"

class IBrowserHost;

class PlaceLinkParsers : public IPlaceLinkParsers
{
public:
    explicit PlaceLinkParsers(IBrowserHost& host) : m_host(host) {}

    void HandleLink(const std::string& address) override;
    bool IsPlaceLink(const std::string& address) override;
    PlaceCommand ParseCommandLine(const std::string& commandLine) override;
    bool OnUrlReply(uint32_t requestNumber, const TmblList& members)
    {
        return m_pending.OnUrlReply(requestNumber, members);
    }
    uint32_t GetPendingCount() const { return m_pending.Count(); }

private:
    IBrowserHost& m_host;
    PendingUrlCommands m_pending;
};

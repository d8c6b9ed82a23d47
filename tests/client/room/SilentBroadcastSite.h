#pragma once
// The broadcast page's neighbours answering quietly, for benches that look at the page only:
// connected, no marked favourites, and every address and report let go.

#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/room/tabs/IBroadcastPageSite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace roomtest {

class SilentBroadcastSite : public IBroadcastPageSite, public IPlaceLinkParsers
{
public:
    bool IsConnected() override { return true; }
    std::vector<BulletEntry> GetBulletEntries() override { return {}; }
    void OpenUrlExternal(const std::string&) override {}
    void OpenUrlInView(const std::string&) override {}
    IPlaceLinkParsers& LinkParsers() override { return *this; }
    void ReportClick(uint32_t) override {}
    void SetBroadcastOnDisplay(bool) override {}
    void HideBroadcast() override {}
    void HandleLink(const std::string&) override {}
    bool IsPlaceLink(const std::string&) override { return false; }
    PlaceCommand ParseCommandLine(const std::string&) override { return {}; }
};

} // namespace roomtest

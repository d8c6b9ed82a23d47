// Records of any code and bytes through the chat window's directory channel: the first byte picks
// the code (the five handled ones, or any other), the rest is the block. Waiting commands are
// then offered replies.
#include "client/browser/links/DirectoryChannel.h"
#include "client/browser/links/IDirectorySite.h"
#include "fuzz/SilentActionPlace.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct SilentDirectorySite : IDirectorySite
{
    void SendToDirectory(uint32_t, const std::string& text) override
    {
        // An answer never carries more than the record gave, the home address and the names.
        if (text.size() > limit)
            __builtin_trap();
    }
    std::string GetDirectoryHome() override { return "http://dir.example/home"; }
    std::string GetMemberDirectoryAddress() override { return "http://dir.example/find"; }
    std::string GetNickname() override { return "a b&c"; }
    std::string GetPlaceName() override { return "x=y"; }
    void NoteVisitedAddress(const std::string&) override {}
    void RunUrlCommand(const PlaceCommand&, int) override {}
    void NotifyDirectory() override {}
    PlaceAddressContext GetPlaceAddressContext() override
    {
        PlaceAddressContext context;
        context.servers.defaultServer = "default.example";
        context.serverListPath = "/nonexistent/zxserver.hst";
        return context;
    }
    IActionPlace& ActionPlace() override { return place; }
    SilentActionPlace place;
    size_t limit = 0;
};

constexpr uint32_t kCodes[] = {0x610, 0x611, 0x612, 0x613, 0x14E1};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t pick = data[0];
    const uint32_t code = pick < 5 * 40 ? kCodes[pick % 5] : pick;
    const std::string_view block(reinterpret_cast<const char*>(data + 1), size - 1);
    SilentDirectorySite site;
    site.limit = block.size() + 64;
    DirectoryChannel channel(site);
    channel.Handle(code, block);
    channel.Handle(code, block);
    TmblList none{0};
    for (uint32_t number = 0; number <= site.place.requests + 1; ++number)
        channel.CompletePending(number, none);
    if (channel.GetPendingCount() != 0)
        __builtin_trap();
    return 0;
}

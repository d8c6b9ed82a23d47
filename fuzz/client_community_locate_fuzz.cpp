// Any bytes read as the member descriptions of a search answer, by the library's reader, then put
// into the Locate dialog's order and Location texts: no crash, and the order is a consistent one
// (each pair compares opposite ways round).
#include "client/community/locate/GoToPlacePlan.h"
#include "client/community/locate/LocatedMember.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TmblNdrStream stream(uint32_t(size), data);
    std::vector<std::unique_ptr<ZxMemberLocation>> members;
    for (int i = 0; i < 8; ++i) {
        uint32_t ok = 0;
        auto member = std::make_unique<ZxMemberLocation>(stream, ok, 1);
        if (!ok)
            break;
        members.push_back(std::move(member));
    }
    const LocationWords words{"Private Room", "Community lobby"};
    for (const auto& a : members) {
        (void)LocationText(*a, words);
        (void)CanGoToPlace(*a);
        (void)PlanGoToPlace(*a, {"http://chat.example/", false, ""});
        for (const auto& b : members)
            for (int column = 0; column < 4; ++column) {
                const int ab = CompareLocated(column, *a, *b, "Runner", words.communityLobby);
                const int ba = CompareLocated(column, *b, *a, "Runner", words.communityLobby);
                if (ab != -ba)
                    __builtin_trap();
            }
    }
    return 0;
}

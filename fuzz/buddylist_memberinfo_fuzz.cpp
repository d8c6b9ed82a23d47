// kesto's member information on any sequence of its searches (a name, shown or gone to) and of
// search answers of any content, through the service link and the messenger's route to the
// member information's receiver. Only the answer to the search under way reaches it: the member
// searched for (case and blanks aside), in the way asked for, once, with the answer's texts as
// they came; an answer that ends without the member brings one "Could not find" for that search.
#include "buddylist/im/IMServiceLinkRoute.h"
#include "buddylist/service/CServiceLink.h"
#include "buddylist/service/ZxApiCallbackSession.h"
#include "fuzz/PieceInput.h"
#include "platform/user/core/WinUser.h"
#include "tests/buddylist/im/IMFakes.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Shown
{
    MemberInfoMode mode;
    MemberInfo info;
};

struct Kit
{
    Kit()
    {
        link.Init(0);
        link.SetBoxShower([this](const std::string& text) { boxes.push_back(text); });
        route.SetMemberInfoReceiver([this](MemberInfoMode mode, const MemberInfo& info) {
            shown.push_back({mode, info});
        });
    }
    CServiceLink link;
    imtest::ManagerKit im;
    IMServiceLinkRoute route{link, im.manager, {}};
    std::vector<Shown> shown;
    std::vector<std::string> boxes;
};

Kit& TheKit()
{
    static Kit* kit = new Kit;
    return *kit;
}

// The name as searches compare it: blanks gone, letters lower-cased.
std::string Compared(const std::string& name)
{
    std::string out;
    for (char c : name.substr(0, name.find('\0')))
        if (c != ' ' && c != '\t')
            out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// Texts from the table or of any content, so that matching names come up often.
std::string Name(PieceInput& in)
{
    static const char* const kNames[] = {"Joe Smith", "joesmith", "JOE SMITH ", "ann", ""};
    const uint8_t pick = in.byte();
    return pick < 200 ? kNames[pick % 5] : in.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Kit& kit = TheKit();
    ZxApiSession& events = ZxApiCallbackSession::Instance();
    PieceInput in(data, size);
    // The search under way: its name and the way asked for.
    std::optional<std::pair<std::string, uint32_t>> asked;
    while (in.more()) {
        kit.shown.clear();
        kit.boxes.clear();
        const uint8_t op = in.byte();
        if (op % 3 == 0) {
            const std::string name = Name(in);
            const uint32_t mode = op >> 7;
            kit.link.SendWithText(40, name, 0, 1, mode);
            asked.emplace(name, mode);
            continue;
        }
        const uint32_t count = in.byte() % 4, index = in.byte() % 4, tag = in.byte() % 4;
        const std::string name = Name(in), full = in.text(), email = in.text(), room = in.text();
        const uint32_t id = in.number();
        const uint8_t replica = in.byte();
        events.LocateResult({count, index, tag, id, name.c_str(), full.c_str(), email.c_str(), id, room.c_str(),
                             replica});
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(&msg);
        if (kit.shown.size() + kit.boxes.size() > 1)
            __builtin_trap();
        if (!kit.shown.empty()) {
            const Shown& s = kit.shown.front();
            if (!asked || Compared(s.info.name) != Compared(asked->first) || uint32_t(s.mode) != asked->second ||
                s.info.name != name.c_str() || s.info.fullName != full.c_str() || s.info.email != email.c_str() ||
                s.info.room != room.c_str() || s.info.id != id || s.info.replica != replica)
                __builtin_trap();
            asked.reset();
        }
        if (!kit.boxes.empty()) {
            std::string lowered = asked ? asked->first : "";
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (!asked || tag != asked->second || kit.boxes.front() != "Could not find: " + lowered +
                                                                            "\nUser is not on line!")
                __builtin_trap();
            asked.reset();
        }
    }
    // The next input starts with no search under way.
    kit.link.SendWithText(40, "", 0, 1, 0);
    return 0;
}

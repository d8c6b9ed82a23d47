// What other programs poke and request through the automation service, carried out by the
// client's automation owner: the bytes go through the service's table server (topic and item
// names to type codes), its endpoint (the automation message decoded from the bytes) and the
// owner's handle into CAutomation::Dispatch and Request, on the application's signed-on place
// with a room of members, groups and the local member. Messages that wait for the local member's
// avatar are queued and drained as the chat window does.
//
// Besides the sanitizers: no box comes up inside a callback of the communication library, and
// only web addresses are opened (CoreApp::OnlyWebAddressesOpened, when the rule is checked).
//
// Input: a set-up byte, then steps: a choice byte and its fields.

#include "client/browser/automation/CAutomationHandle.h"
#include "client/browser/automation/ZxAutomationServer.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/dde/ZxDdeServiceTable.h"
#include "client/core/place/CPlace.h"
#include "fuzz/CoreAppFixture.h"
#include "fuzz/PlaceSession.h"
#include "platform/user/core/WinUser.h"
#include "tests/client/browser/automation/AutomationTestRig.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using corefuzz::kOwnId;
using corefuzz::Pick;
using corefuzz::Text;

constexpr uint32_t kElementIds[] = {1, 2, 3, 11, 12, 13, 14, 15, 20, 30, kOwnId, 0, 99};
constexpr uint32_t kMemberTypes[] = {0x100, 0x111, 0x112};

// The owner with its recording site and game host, and the service's decoding path into it,
// made once.
struct Service
{
    explicit Service(corefuzz::CoreApp& core) : rig(*core.app, core.fakes), handle(*rig.owner)
    {
        server.buildTopics();
    }

    automationtest::AutomationRig rig;
    CAutomationHandle handle;
    ZxAutomationServer endpoint{&handle, win::test::kTestModule};
    TmblDdeServer server{&endpoint};
};

Service& TheService()
{
    static Service* made = new Service(corefuzz::CoreApp::Get());
    return *made;
}

// The names of the service's topics and their items, and the element ids the ParametersList
// topics take as item names.
struct Names
{
    std::vector<std::string> topics;
    std::vector<std::vector<std::string>> items;

    Names()
    {
        for (const ZxDdeTopicRecord* t = kZxDdeServiceTable.topics; t->name; ++t) {
            topics.emplace_back(t->name);
            items.emplace_back();
            for (const ZxDdeItemRecord& item : t->items)
                if (item.name)
                    items.back().emplace_back(item.name);
        }
    }
};

// A topic of the table and one of its items (an element id for a topic that takes one), or names
// from the input.
void Address(win::ByteReader& in, std::string& topic, std::string& item)
{
    static const Names names;
    const uint8_t choice = in.u8();
    if (choice == 0xFF) {
        topic = Text(in);
        item = Text(in);
        return;
    }
    const size_t t = choice % names.topics.size();
    topic = names.topics[t];
    const std::vector<std::string>& items = names.items[t];
    item = items[in.u8() % items.size()];
    if (item == kZxDdeParametersList)
        item = std::to_string(Pick(in, kElementIds));
}

void Step(corefuzz::CoreApp& core, Service& service, corefuzz::PlaceSession& session, win::ByteReader& in)
{
    switch (in.u8() % 7) {
    case 0:
    case 1: { // a poke: the item's message carried out, or queued until the member is ready
        std::string topic, item;
        Address(in, topic, item);
        const std::string bytes = Text(in);
        service.server.poke(win::CF_TEXT, topic.c_str(), item.c_str(),
                            reinterpret_cast<const uint8_t*>(bytes.data()),
                            static_cast<uint32_t>(bytes.size()));
        break;
    }
    case 2: { // a request: the item's answer
        std::string topic, item;
        Address(in, topic, item);
        uint8_t* answer = nullptr;
        uint32_t length = 0;
        if (service.server.request(win::CF_TEXT, topic.c_str(), item.c_str(), &answer, &length))
            delete[] answer;
        break;
    }
    case 3: // the local member's avatar stands in the place, or not
        service.rig.site.statusState = in.u8() % 3;
        break;
    case 4: // the chat window's 0x507: the waiting messages run
        service.rig.owner->DrainQueue();
        break;
    case 5: { // the server changes the tree (moves, groups, members leaving)
        const uint32_t element = Pick(in, kElementIds);
        const uint16_t opcode = in.u8() % 32;
        session.Feed(placetest::operation(session.Handle(), element, opcode, Text(in)));
        break;
    }
    default:
        core.RunPosted();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    corefuzz::PreferPlainSchedule(argc, argv);
    TheService();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    win::ByteReader in(std::span<const uint8_t>(data, size));
    corefuzz::CoreApp& core = corefuzz::CoreApp::StartInput();
    CRarozedApp& app = *core.app;
    Service* service = &TheService();
    const uint8_t setup = in.u8();
    core.Answer(setup, {"SetFacePicture", "IsWindowVisible"});
    service->rig.site.statusState = (setup >> 2) % 3;
    app.GetSettings().AutoLanding = 1;
    core.fakes.defaultPosition = ZxLocator::ofPair(100, 100);

    {
        corefuzz::PlaceSession session(app);
        session.SignOn(static_cast<uint16_t>(Pick(in, kMemberTypes)), 0);
        uint16_t count = 0;
        const auto ann = static_cast<uint16_t>(Pick(in, kMemberTypes));
        const std::string children = corefuzz::RoomChildren(ann, 0x100, count);
        const uint16_t placeType = setup & 0x10 ? 0x801 : 0x802;
        session.Enter("room.htm",
                      corefuzz::PlaceDescription(placeType, "room.htm", "", 0, children, count, 0, "Hall"));
        while (in.ok() && in.remaining() > 0 && session.Alive())
            Step(core, *service, session, in);
        service->rig.owner->ClearQueue();
    }
    core.EndInput();
    return 0;
}

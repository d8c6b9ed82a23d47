// kesto's dispatcher of service data with a service type, code, text and bytes of any content,
// against a populated buddy tree with the list store attached: the first byte picks the service
// (327, 334, 335, 289, or a type from the next two bytes), then a 16-bit code, a text (a length
// byte and its bytes) and the rest as the data. Nothing crashes and nothing is written outside
// kesto's folder (but the secret store beside it).
#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/presence/CListStoreClient.h"
#include "buddylist/service/CServiceRoutes.h"
#include "fuzz/FuzzHome.h"
#include "platform/controls/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string g_home;

class NoPanel : public IBuddyPanel
{
public:
    void AddNodeItem(CBuddyNode&) override {}
};

bool OnlyKestoFilesIn(const std::string& home)
{
    for (const auto& entry : std::filesystem::directory_iterator(home)) {
        const std::string name = entry.path().filename().string();
        if (name != "kesto" && name != "secrets.txt" && name != "program" && !name.starts_with("."))
            return false;
    }
    return true;
}

void Populate(CBuddyManager& manager)
{
    for (const char* groupName : {"Friends", "Work"}) {
        auto group = std::make_unique<CBuddyNode>(groupName, groupName, true, true);
        CBuddyNode* g = group.get();
        manager.GetRoot().AddChild(group);
        for (const char* member : {"ann", "Joe Smith", "bob"}) {
            auto person = std::make_unique<CBuddyNode>(member, member, false, false);
            g->AddChild(person);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_home = fuzzhome::Make("zxkestodispatch");
    // A stored list that does not load says so in a box: answered at once.
    win::SetMessageBoxScript([](const win::MessageBoxShown&) { return win::IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    static const uint16_t kTypes[] = {327, 334, 335, 289};
    const uint8_t pick = byte();
    uint16_t type = pick < 4 ? kTypes[pick] : static_cast<uint16_t>(byte() << 8 | byte());
    const uint16_t code = static_cast<uint16_t>(byte() << 8 | byte());
    const size_t textLength = std::min<size_t>(byte(), size - std::min(at, size));
    const std::string text(reinterpret_cast<const char*>(data) + at, textLength);
    at += textLength;
    const uint8_t* bytes = data + std::min(at, size);
    const uint32_t length = static_cast<uint32_t>(size - std::min(at, size));

    std::error_code ec;
    std::filesystem::remove_all(g_home + "/kesto", ec);
    CIniSettings settings(g_home + "/program");
    settings.SetLastName("joe");
    settings.SetShowSignOn(0);
    NoPanel panel;
    CBuddyManager manager(panel);
    manager.AttachSettings(&settings);
    Populate(manager);
    CBLProtClient protocol;
    protocol.Attach(&manager, nullptr);
    CListStoreClient store;
    store.Attach(&manager, nullptr);
    CServiceRoutes routes;
    protocol.RouteServices(routes);
    routes.Set(CListStoreClient::kListStoreService, &store);
    manager.SetSignedOn(true);
    routes.Data(5, type, code, text, bytes, length, 7);
    routes.Data(5, 327, 'h', "", nullptr, 0, 0);
    routes.Data(5, type, code, text, bytes, length, 7);
    if (!OnlyKestoFilesIn(g_home))
        __builtin_trap();
    return 0;
}

// Broadcast records and picture bytes as they come from the server, through the chat window's
// promotion start and the promotion's whole life on the virtual clock (prepared, shown, flashed,
// displayed, flown into the tab row, filed in the broadcast page), then the same record through
// the broadcast page's ShowFromData, headless. Bytes that do not read as a record are used as
// picture bytes of a fixed record. The first byte chooses: bit 0 a second promotion while the
// first is prepared, bit 1 a view that changes size while it is shown, bit 2 a view without size.
// A promotion that was taken must end and be filed; one that was refused must leave the flag clear.
#include "client/core/BroadcastFields.h"
#include "client/room/CBroadcastTabPage.h"
#include "client/room/CPromoWnd.h"
#include "client/room/IPromoSite.h"
#include "client/room/IRectAnimatorSite.h"
#include "client/room/PromoShow.h"
#include "fuzz/MessagePump.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxBroadcastData.h"
#include "platform/base/Clock.h"
#include "platform/resources/ResourceScript.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/SilentBroadcastSite.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// The chat window: ended promotions go into the page; the tab they fly to is at the top left.
class PageFilingSite : public IPromoSite, public IRectAnimatorSite
{
public:
    void ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                       const std::string& text, uint32_t identifier, uint16_t displaySeconds) override
    {
        ++filed;
        page->ShowPicture(graphicUrl, picture, linkUrl, text, identifier, displaySeconds, true);
    }
    std::optional<win::RECT> GetTabScreenRect(int) override { return win::RECT{10, 10, 70, 30}; }
    IRectAnimatorSite& AnimatorSite() override { return *this; }
    std::optional<win::RECT> OwnAvatarRect() override { return std::nullopt; }
    std::optional<win::RECT> StatusPictureRect() override { return std::nullopt; }
    void RepaintPlaceView(const win::RECT&) override {}
    win::HWND ChatWindow() override { return chat; }
    win::HWND PeopleManagerWindow() override { return nullptr; }
    void FinishEnterOrLeave() override {}

    CBroadcastTabPage* page = nullptr;
    win::HWND chat = nullptr;
    int filed = 0;
};

// The chat window with its broadcast page, the place's view beside it, and the promotions.
struct Bench
{
    win::CWnd chat;
    win::CWnd view;
    roomtest::SilentBroadcastSite pageSite;
    PageFilingSite promoSite;
    roomtest::FakeOccupantSite occupants;
    roomtest::FakeAvatarSite avatars;
    CBroadcastTabPage* page = nullptr;
    PromoShow* promos = nullptr;
    Bench()
    {
        win::clock::UseVirtual();
        win::res::CompileResult compiled = win::res::CompileScript(ZX_SOURCE_DIR "/resources/Broadcast.zxr");
        if (!compiled.ok())
            std::abort();
        win::SetCurrentResourceModule(win::detail::LoadModuleFromBlob(compiled.blob));
        chat.CreateEx(0, nullptr, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr);
        view.CreateEx(0, nullptr, "view", win::WS_POPUP | win::WS_VISIBLE | win::WS_CLIPCHILDREN, 0, 300, 640,
                      440, nullptr, nullptr);
        page = new CBroadcastTabPage(pageSite);
        if (!page->Attach(nullptr, &chat, 0, win::RECT{0, 0, 400, 200}, false))
            std::abort();
        page->ShowWindow(win::SW_SHOW);
        occupants.view = &view;
        occupants.chat = &chat;
        avatars.origin = {10, 10};
        avatars.size = {600, 400};
        SetOccupantSite(&occupants);
        SetAvatarSite(&avatars);
        promoSite.page = page;
        promoSite.chat = chat.m_hWnd;
        promos = new PromoShow(promoSite);
    }
};

void Pass(uint64_t ms)
{
    win::clock::Advance(ms);
    PumpMessages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bench bench;
    PromoShow& promos = *bench.promos;
    CBroadcastTabPage& page = *bench.page;
    if (size < 1)
        return 0;
    const uint8_t choices = data[0];
    const std::span<const uint8_t> rest(data + 1, size - 1);

    ZxBroadcastData record;
    TmblNdrStream in(static_cast<uint32_t>(rest.size()), rest.data());
    std::span<const win::BYTE> pictureBytes;
    if (record.read(in)) {
        pictureBytes = std::span<const win::BYTE>(record.data.data(), record.data.length());
    } else {
        record = ZxBroadcastData();
        record.text = "picture only";
        broadcast::SetFlash(record, 1);
        broadcast::SetDisplaySeconds(record, 1);
        pictureBytes = rest;
    }
    bench.avatars.size = (choices & 4) ? win::SIZE{0, 0} : win::SIZE{600, 400};

    promos.ShowPromo(record, pictureBytes);
    const bool taken = promos.IsPromoShowing();
    if (record.text.empty() && taken)
        std::abort();
    CPromoWnd* promo = PromoShow::Current();
    if (taken != (promo != nullptr))
        std::abort();
    if (choices & 1) {
        ZxBroadcastData other = record;
        other.text = "dropped";
        promos.ShowPromo(other, pictureBytes);
        if (PromoShow::Current() != promo)
            std::abort();
    }
    const int filedBefore = bench.promoSite.filed;
    Pass(PromoShow::kStartDelayMs);
    if (choices & 2) {
        bench.avatars.size = {300, 200};
        promos.RepositionPromo();
        PumpMessages();
    }
    for (int step = 0; step <= CPromoWnd::kLastFlashStep; ++step)
        Pass(CPromoWnd::kFlashStepMs);
    Pass(uint64_t(broadcast::DisplaySeconds(record)) * 1000 + win::USER_TIMER_MINIMUM);
    // The flight into the tab row, a step per tick.
    for (int tick = 0; tick < 200; ++tick)
        Pass(win::USER_TIMER_MINIMUM);
    if (taken) {
        if (promos.IsPromoShowing() || bench.promoSite.filed != filedBefore + 1 ||
            page.GetText() != record.text)
            std::abort();
    }

    const bool shown =
        page.ShowFromData(record.pictureUrl, pictureBytes, record.messageUrl, record.text,
                          broadcast::ExtraValue(record), broadcast::DisplaySeconds(record) % 5, true);
    if (shown && page.GetText() != record.text)
        std::abort();
    Pass(5000);
    page.ShowDefault();
    return 0;
}

// Broadcast records and picture bytes as they come from the server, through a real chat window's
// promotion start (CChatWnd::ShowPromo) and the promotion's whole life on the virtual clock
// (prepared, shown, flashed, displayed, flown into the tab row, filed in the window's broadcast
// page), then the same record through that page's ShowFromData, headless. Bytes that do not read
// as a record are used as picture bytes of a fixed record. The first byte chooses: bit 0 a second
// promotion while the first is prepared (taken in its place when the first was refused), bit 1 a
// view that changes size while it is shown, bit 2 a view without size. A promotion that was taken
// must end and be filed; one that was refused must leave the flag clear.
#include "client/core/place/BroadcastFields.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/promo/CPromoWnd.h"
#include "client/room/promo/PromoShow.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "fuzz/MessagePump.h"
#include "fuzz/ScriptResources.h"
#include "fuzz/SilentChatWndSite.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxBroadcastData.h"
#include "platform/base/Clock.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/FakeRoomApp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void Pass(uint64_t ms)
{
    win::clock::Advance(ms);
    PumpMessages();
}

// The silent neighbours, the resources and the chat window, made once: the window, its tab host
// and its broadcast page cost far more to make than a promotion's whole life, and nothing of the
// promotion outlives an input but what the page files, which each input puts back to the page's
// idle contents.
struct Bench
{
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    SilentChatWndSite site{app};
    roomtest::FakeOccupantSite occupants;
    roomtest::FakeAvatarSite avatars;
    CChatWnd* chat = nullptr;
    CBroadcastTabPage* page = nullptr;
    // What the page shows while idle.
    std::string idleText;
    Bench()
    {
        win::clock::UseVirtual();
        UseScriptResources(ZX_SOURCE_DIR "/resources/ZxRes.zxr");
        avatars.origin = {10, 10};
        MakeChatWindow();
    }

    // The window goes with its controls' state before the thread's windows are retired at exit,
    // which would leave that state to the leak check.
    ~Bench()
    {
        chat->DestroyWindow();
        PumpMessages();
    }

    // The chat window as the application makes it, with its browser frame's view as the place's
    // view; it deletes itself with its window, which lives as long as the run.
    void MakeChatWindow()
    {
        chat = new CChatWnd(site, app, ChatWndServices{site.state, site.modal},
                            ChatWndParts{&occupants, &avatars});
        if (!chat->FinishCreate())
            std::abort();
        site.chat = chat;
        chat->RestorePosition();
        chat->ShowWindow(win::SW_SHOW);
        PumpMessages();
        CSpyWnd* spy = chat->GetSpyWnd();
        if (!spy)
            std::abort();
        occupants.view = spy;
        occupants.chat = chat;
        CChatTabHost* host = chat->GetTabHost();
        page = host ? dynamic_cast<CBroadcastTabPage*>(host->GetBroadcastPage()) : nullptr;
        if (!page)
            std::abort();
        idleText = page->GetText();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Of the thread, so that it goes before the thread's own ending.
    thread_local Bench bench;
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
    CChatWnd& chat = *bench.chat;
    CBroadcastTabPage& page = *bench.page;

    const TmblBuffer pictureBuffer(uint32_t(pictureBytes.size()), pictureBytes.data(), true);
    chat.ShowPromo(record, pictureBuffer);
    bool taken = chat.IsPromoShowing();
    if (record.text.empty() && taken)
        std::abort();
    CPromoWnd* promo = PromoShow::Current();
    if (taken != (promo != nullptr))
        std::abort();
    // What the page files when the promotion ends.
    std::string filed = record.text;
    if (choices & 1) {
        ZxBroadcastData other = record;
        other.text = "second";
        chat.ShowPromo(other, pictureBuffer);
        // Dropped while the first is prepared; after a refused first it is taken on its own merits.
        if (taken && PromoShow::Current() != promo)
            std::abort();
        if (!taken && chat.IsPromoShowing()) {
            taken = true;
            filed = other.text;
        }
        if (chat.IsPromoShowing() != (PromoShow::Current() != nullptr))
            std::abort();
    }
    Pass(PromoShow::kStartDelayMs);
    if (choices & 2) {
        bench.avatars.size = {300, 200};
        chat.RepositionPromo();
        PumpMessages();
    }
    for (int step = 0; step <= CPromoWnd::kLastFlashStep; ++step)
        Pass(CPromoWnd::kFlashStepMs);
    Pass(uint64_t(broadcast::DisplaySeconds(record)) * 1000 + win::USER_TIMER_MINIMUM);
    // The flight into the tab row, a step per tick, for as long as its outline holds the mouse; it
    // must have given the mouse back within the ticks that any path across the screen takes.
    for (int tick = 0; tick < 200 && (tick == 0 || win::GetCapture() == chat.m_hWnd); ++tick)
        Pass(win::USER_TIMER_MINIMUM);
    if (win::GetCapture() == chat.m_hWnd)
        std::abort();
    if (taken) {
        // Ended and filed in the window's own page.
        if (chat.IsPromoShowing() || page.GetText() != filed)
            std::abort();
    }

    const bool shown =
        page.ShowFromData(record.pictureUrl, pictureBytes, record.messageUrl, record.text,
                          broadcast::ExtraValue(record), broadcast::DisplaySeconds(record) % 5, true);
    if (shown && page.GetText() != record.text)
        std::abort();
    Pass(5000);
    // The next input finds the page as a new window shows it: what this one filed or showed goes as
    // the program takes a broadcast down; a refused one left the page as it was.
    if (taken || shown)
        chat.HideBroadcast();
    else if (page.GetText() != bench.idleText)
        std::abort();
    // The ended promotion's window would otherwise stay hidden in the view until the next one.
    if (CPromoWnd* ended = PromoShow::Current())
        ended->Destroy();
    PumpMessages();
    return 0;
}

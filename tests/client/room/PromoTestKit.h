#pragma once
// Test bench of promotions: the chat window's promotion part in a chat window with the real tab
// host and broadcast page, a place's view of its own beside it, recording companions (the name
// bubble and the region maker) and a chat-window site that files ended promotions in the real
// page. Everything runs headless on the virtual clock.

#include "client/core/place/BroadcastFields.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "client/room/promo/CPromoWnd.h"
#include "client/room/promo/IPromoCompanions.h"
#include "client/room/promo/IPromoSite.h"
#include "client/room/promo/IRectAnimatorSite.h"
#include "client/room/promo/PromoShow.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "lib/zx/ZxBroadcastData.h"
#include "picture/CDib.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/wm/Presenter.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/SilentBroadcastSite.h"
#include "tests/client/room/TabHostTestKit.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace promotest {

// The resources a promotion and the broadcast page use, from ZxRes's own scripts.
inline const char* const kPromoScript = R"(
include ")" ZX_SOURCE_DIR R"(/resources/Menus.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/TabHost.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/Broadcast.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/TourSetup.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/Avatars.zxr"
strings
    199 " "
end
dialog 104 0 0 200 100
    style WS_CHILD
    font 8 "MS Sans Serif"
    control 1113 Button "Make Tab" 4 4 40 14 BS_PUSHBUTTON
end
)";

// The picture every test promotion shows: 60 x 40 of one colour.
constexpr win::COLORREF kPictureColour = win::RGB(250, 200, 40);
constexpr int kPictureWidth = 60, kPictureHeight = 40;

inline std::vector<win::BYTE> PictureBytes(int width = kPictureWidth, int height = kPictureHeight)
{
    const std::string file = strips::SolidBmp(width, height, kPictureColour);
    return std::vector<win::BYTE>(file.begin(), file.end());
}

// A received broadcast with its addresses and identifier 0x01020304.
inline ZxBroadcastData Broadcast(const std::string& text, uint16_t flash, uint16_t seconds,
                                 uint16_t shape = 0)
{
    ZxBroadcastData d;
    d.messageUrl = "http://news.example/";
    d.text = text;
    d.pictureUrl = "http://pic.example/";
    d.placement = 2;
    broadcast::SetShape(d, shape);
    broadcast::SetFlash(d, flash);
    broadcast::SetDisplaySeconds(d, seconds);
    d.displayMode = 1;
    d.values2[3] = 30; // the permanent time the page gets
    const win::BYTE identifier[] = {0x01, 0x02, 0x03, 0x04};
    d.extraBlock.assign(4, identifier);
    return d;
}

class RecordingBubble : public IPromoNameBubble
{
public:
    explicit RecordingBubble(std::vector<std::string>& log) : m_log(log) {}
    ~RecordingBubble() override { m_log.push_back("bubble destroyed"); }
    bool Create() override
    {
        m_log.push_back("bubble created");
        return true;
    }
    void ShowText(int x, int y, const std::string& text) override
    {
        m_log.push_back("bubble " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    win::HWND GetSafeHwnd() override { return nullptr; }

private:
    std::vector<std::string>& m_log;
};

class RecordingRegionMaker : public IRegionMaker
{
public:
    explicit RecordingRegionMaker(std::vector<std::string>& log) : m_log(log) {}
    void Apply(const CDib* picture) override
    {
        m_log.push_back(picture ? "outline " + std::to_string(picture->GetWidth()) + "x" +
                                      std::to_string(picture->GetHeight())
                                : std::string("outline none"));
    }

private:
    std::vector<std::string>& m_log;
};

class RecordingCompanions : public IPromoCompanions
{
public:
    std::unique_ptr<IPromoNameBubble> MakeNameBubble() override
    {
        return std::make_unique<RecordingBubble>(log);
    }
    std::unique_ptr<IRegionMaker> MakeRegionMaker(win::CWnd&) override
    {
        return std::make_unique<RecordingRegionMaker>(log);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
};

// The chat window: files ended promotions through the real tab host in its broadcast page and
// tells where its tabs are.
class RecordingPromoSite : public IPromoSite, public IRectAnimatorSite
{
public:
    void ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                       const std::string& text, uint32_t identifier, uint16_t displaySeconds) override
    {
        ++filed;
        if (host)
            host->ShowBroadcast(graphicUrl, picture, linkUrl, text, identifier, displaySeconds, true);
    }
    std::optional<win::RECT> GetTabScreenRect(int tabIndex) override
    {
        if (!host)
            return std::nullopt;
        win::RECT r{};
        host->GetTabScreenRect(r, tabIndex);
        return r;
    }
    IRectAnimatorSite& AnimatorSite() override { return *this; }

    // The own avatar's path is there, so that only a promotion's flight can refuse it.
    std::optional<win::RECT> OwnAvatarRect() override { return win::RECT{900, 100, 936, 148}; }
    std::optional<win::RECT> StatusPictureRect() override { return win::RECT{1000, 10, 1020, 30}; }
    void RepaintPlaceView(const win::RECT&) override {}
    win::HWND ChatWindow() override { return chat; }
    win::HWND PeopleManagerWindow() override { return nullptr; }
    void FinishEnterOrLeave() override {}

    CChatTabHost* host = nullptr;
    win::HWND chat = nullptr;
    int filed = 0;
};

struct PromoBench
{
    tabhost::HostBench& chat;
    win::CWnd& view;
    PromoShow& promos;
    CBroadcastTabPage& page;

    CPromoWnd* Promo() const { return PromoShow::Current(); }
    bool Shown() const { return Promo() && Promo()->m_hWnd && Promo()->IsWindowVisible(); }
};

class PromoTest : public tabhost::TabHostTest
{
protected:
    // The view window's screen place; the place's view is 800 x 600 at (20, 20) in it.
    static constexpr int kViewLeft = 0, kViewTop = 320, kViewWidth = 1040, kViewHeight = 660;
    // Long enough for any flight across this screen in steps of 20 pixels, one per tick.
    static constexpr uint64_t kFlightMs = 1000;

    void SetUp() override
    {
        TabHostTest::SetUp();
        win::wm::SetScreenSize(1280, 1024);
        avatars.origin = {20, 20};
        avatars.size = {800, 600};
    }
    void TearDown() override
    {
        win::SetMessageBoxScript(nullptr);
        win::wm::SetScreenSize(1024, 768);
        TabHostTest::TearDown();
    }

    // Runs body with the promotions of a chat window whose tab host has the real broadcast page;
    // the place's view is a window of its own below the chat window.
    void WithPromotions(const std::function<void(PromoBench&)>& body)
    {
        app.edition.strings = {
            {4, "http://idle.example/"}, {5, "http://idle.example/pic"}, {16, "Stay tuned"}};
        maker.broadcastSite = &pageSite;
        WithHost(
            [&](tabhost::HostBench& b) {
                auto* page = dynamic_cast<CBroadcastTabPage*>(b.host.GetBroadcastPage());
                ASSERT_NE(page, nullptr);
                win::CWnd view;
                static const win::LPCSTR cls =
                    win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW),
                                             static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
                ASSERT_TRUE(view.CreateEx(0, cls, "view",
                                          win::WS_POPUP | win::WS_VISIBLE | win::WS_CLIPCHILDREN, kViewLeft,
                                          kViewTop, kViewWidth, kViewHeight, nullptr, nullptr));
                occupants.view = &view;
                occupants.chat = &b.chatWindow;
                promoSite.host = &b.host;
                promoSite.chat = b.chatWindow.m_hWnd;
                {
                    PromoShow promos(promoSite, occupants, avatars, app, &companions);
                    win::test::PumpPending();
                    PromoBench bench{b, view, promos, *page};
                    body(bench);
                }
                // A promotion that ended may still be flying into the tab row, holding the
                // screen's updates: it lands before the next test.
                strips::AdvanceAndPump(kFlightMs);
                promoSite.host = nullptr;
                occupants.view = occupants.chat = nullptr;
                view.DestroyWindow();
            },
            kPromoScript);
    }

    // The promotion's window appears 1200 ms after it was made; it then paints at once.
    static void UntilShown() { strips::AdvanceAndPump(PromoShow::kStartDelayMs); }

    roomtest::FakeOccupantSite occupants;
    roomtest::FakeAvatarSite avatars;
    RecordingCompanions companions;
    roomtest::SilentBroadcastSite pageSite;
    RecordingPromoSite promoSite;
};

} // namespace promotest

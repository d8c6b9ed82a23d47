// The What's Hot page fed arbitrary broadcast records: a record that reads is shown with its
// picture block, addresses, text, identifier (the first four bytes of the third block) and
// display time; bytes that do not read as a record are shown as picture bytes. The page is then
// clicked on its picture and its text, switched into preview mode and back, and put back to its
// idle contents, headless. The page's contents must stay what it was given or what it held.
#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/core/place/BroadcastFields.h"
#include "client/core/services/IChatLines.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/IBroadcastPageSite.h"
#include "fuzz/MessagePump.h"
#include "fuzz/ScriptResources.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxBroadcastData.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/FakeRoomApp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// Counts what the page asks for and touches every address it is given.
class CountingSite : public IBroadcastPageSite, public IPlaceLinkParsers, public IChatLines
{
public:
    bool IsConnected() override { return true; }
    std::vector<BulletEntry> GetBulletEntries() override { return bullets; }
    void OpenUrlExternal(const std::string& address) override { Touch(address); }
    void OpenUrlInView(const std::string& address) override { Touch(address); }
    IPlaceLinkParsers& LinkParsers() override { return *this; }
    void ReportClick(uint32_t identifier) override
    {
        if (identifier == 0)
            std::abort();
        ++reports;
    }
    void SetBroadcastOnDisplay(bool) override {}
    void HideBroadcast() override {}
    // ---- IChatLines: the page writes only its status texts ----
    void ShowChatLine(uint32_t, ZxMember&, const std::string& text) override { Touch(text); }
    void AddBalloon(ZxMember&, BalloonAnchor, int, const std::string& text, const std::string&) override
    {
        Touch(text);
    }
    void SetStatusText(const std::string& text, bool) override { Touch(text); }
    void HandleLink(const std::string& address) override { Touch(address); }
    bool IsPlaceLink(const std::string&) override { return false; }
    PlaceCommand ParseCommandLine(const std::string&) override { return {}; }

    std::vector<BulletEntry> bullets;
    unsigned sum = 0;
    unsigned reports = 0;

private:
    void Touch(const std::string& s)
    {
        for (char c : s)
            sum += static_cast<unsigned char>(c);
    }
};

// The page's template and idle picture from the resource library's own script, and a parent.
struct Bench
{
    win::CWnd parent;
    CountingSite site;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    CBroadcastTabPage* page = nullptr;
    Bench()
    {
        UseScriptResources(ZX_SOURCE_DIR "/resources/Broadcast.zxr");
        parent.CreateEx(0, nullptr, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 500, 300, nullptr,
                        nullptr);
        page = new CBroadcastTabPage(site, app, site);
        if (!page->Attach(nullptr, &parent, 0, win::RECT{0, 0, 400, 200}, false))
            std::abort();
        page->ShowWindow(win::SW_SHOW);
    }
};

void ClickMiddle(CBroadcastTabPage& page, win::CWnd& child)
{
    win::CRect r;
    child.GetWindowRect(&r);
    page.ScreenToClient(&r);
    const win::CPoint p = r.CenterPoint();
    page.SendMessage(win::WM_LBUTTONUP, 0, win::MAKELPARAM(win::WORD(p.x), win::WORD(p.y)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bench bench;
    CBroadcastTabPage& page = *bench.page;
    if (size < 1)
        return 0;
    const uint8_t choices = data[0];
    const std::span<const uint8_t> rest(data + 1, size - 1);

    ZxBroadcastData record;
    TmblNdrStream in(static_cast<uint32_t>(rest.size()), rest.data());
    bool shown;
    std::string text = "picture only";
    if (record.read(in)) {
        const uint32_t identifier = broadcast::ExtraValue(record);
        text = record.text;
        const auto* pictureBytes = static_cast<const win::BYTE*>(record.data.data());
        shown = page.ShowFromData(record.pictureUrl, std::span(pictureBytes, record.data.length()),
                                  record.messageUrl, record.text, identifier,
                                  (choices & 1) ? broadcast::DisplaySeconds(record) : 0, true);
    } else {
        shown = page.ShowFromData("http://pic/", rest, "http://news/", text, 1, 0, true);
    }
    if (shown && page.GetText() != text)
        std::abort();
    PumpMessages();
    if (choices & 2) {
        const std::string before = page.GetText();
        page.SetPreviewMode(true);
        page.ShowFromData("", rest, "", "preview", 0, 0, true);
        page.SetPreviewMode(false);
        if (page.GetText() != before)
            std::abort();
    }
    ClickMiddle(page, page.ImageWindow());
    ClickMiddle(page, page.TextWindow());
    page.RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
    PumpMessages();
    if (choices & 4) {
        bench.site.bullets = {{text, "http://fav/EXBULLET"}};
        page.ShowDefault();
        ClickMiddle(page, page.TextWindow());
        bench.site.bullets.clear();
    }
    page.ShowDefault();
    PumpMessages();
    return 0;
}

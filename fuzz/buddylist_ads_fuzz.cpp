// kesto's ad manager on any sequence of broadcast records (texts, blocks and numbers of any
// content, the kind mostly one of the picture kinds and the picture mostly a GIF or BMP header
// with any bytes after it), with its banners closed, made again and the ad cleared in between.
#include "buddylist/ads/CAdBannerWnd.h"
#include "buddylist/ads/CAdManager.h"
#include "fuzz/PieceInput.h"
#include "platform/framework/CWnd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

win::CWnd& Parent()
{
    static win::CWnd* parent = [] {
        auto* made = new win::CWnd;
        made->CreateEx(0, nullptr, "ads", win::WS_POPUP, win::CRect(0, 0, 200, 200), nullptr, 0);
        return made;
    }();
    return *parent;
}

std::string Picture(PieceInput& in)
{
    static const char* const kHeads[] = {"GIF89a", "GIF87a", "BM", ""};
    const uint8_t head = in.byte();
    std::string picture = kHeads[head % 4];
    picture += in.text();
    if (head & 0x80)
        picture += in.text();
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PieceInput in(data, size);
    CAdManager ads;
    CAdWindow* banner = ads.CreateBanner(&Parent());
    ads.CreateBanner(&Parent());
    ads.Enable(true);
    for (int steps = 0; in.more() && steps < 16; ++steps) {
        const uint8_t what = in.byte();
        if (what % 8 == 0) {
            ads.ClearAd();
            continue;
        }
        if (what % 8 == 1) {
            ads.CloseBanner(banner);
            banner = ads.CreateBanner(&Parent());
            continue;
        }
        const std::string texts[3] = {in.text(), in.text(), in.text()};
        const std::string picture = Picture(in);
        const std::string second = in.text();
        const std::string third = in.text();
        zxapi::BroadcastItems items{};
        for (int i = 0; i < 3; ++i)
            items.texts[i] = texts[i].c_str();
        items.block1 = picture.empty() && (what & 0x10) ? nullptr : Bytes(picture);
        items.length1 = static_cast<uint32_t>(picture.size());
        items.values1[0] = static_cast<uint16_t>(what & 0x20 ? in.byte() : 4 + (what >> 6) % 3);
        items.block2 = Bytes(second);
        items.length2 = static_cast<uint32_t>(second.size());
        // Display times stay short enough that a timer started never fires during a run.
        items.values2[3] = static_cast<uint16_t>(in.byte());
        items.block3 = third.empty() && (what & 0x40) ? nullptr : Bytes(third);
        items.length3 = static_cast<uint32_t>(third.size());
        const bool hadAd = ads.HasAd();
        const uint32_t number = ads.AdNumber();
        ads.OnBroadcast(items);
        // Other kinds are no ads: nothing of the ad shown changes.
        const bool adKind = items.values1[0] >= 4 && items.values1[0] <= 6;
        if (!adKind && (ads.HasAd() != hadAd || ads.AdNumber() != number))
            __builtin_trap();
    }
    ads.RequestAds();
    return 0;
}

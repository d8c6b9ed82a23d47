#include "client/community/promo/CRegionMaker.h"

#include "client/community/promo/ContourWalk.h"
#include "picture/CDib.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/AppPaletteScope.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// An outline box narrower or lower than this shows the whole window instead.
constexpr int kSmallestOutline = 5;

void SetToWindowRect(win::CWnd& window, win::HRGN region)
{
    win::CRect rect;
    window.GetWindowRect(&rect);
    win::SetRectRgn(region, 0, 0, rect.Width(), rect.Height());
}

} // namespace

CRegionMaker::CRegionMaker(win::CWnd& window) : window(window) {}

void CRegionMaker::Apply(const CDib* picture)
{
    // The previous region went to the window with SetWindowRgn; it is only forgotten here.
    region = win::CreateRectRgn(0, 0, 0, 0);
    if (picture)
        Build(*picture, region);
    else
        SetToWindowRect(window, region);
    win::SetWindowRgn(window.m_hWnd, region, TRUE);
}

void CRegionMaker::Build(const CDib& picture, win::HRGN target)
{
    win::CRect client;
    window.GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    const int w = std::min(W, picture.GetWidth()), h = std::min(H, picture.GetHeight());
    const win::CRect drawn((W - w) / 2, (H - h) / 2, (W - w) / 2 + w, (H - h) / 2 + h);

    win::HDC memory = win::CreateCompatibleDC(nullptr);
    win::HDC windowDC = win::GetDC(window.m_hWnd);
    win::HBITMAP bitmap = windowDC ? win::CreateCompatibleBitmap(windowDC, W, H) : nullptr;
    if (windowDC)
        win::ReleaseDC(window.m_hWnd, windowDC);
    if (!memory || !bitmap) {
        if (bitmap)
            win::DeleteObject(bitmap);
        if (memory)
            win::DeleteDC(memory);
        SetToWindowRect(window, target);
        return;
    }
    const win::HGDIOBJ oldBitmap = win::SelectObject(memory, bitmap);
    {
        AppPaletteScope palette(memory);
        // Drawing writes the picture's error state: a copy leaves the caller's picture as it was.
        CDib copy(picture);
        const win::COLORREF background = DetectBackground(memory, copy, drawn);
        const win::HBRUSH brush = win::CreateSolidBrush(background);
        const win::CRect whole(0, 0, W, H);
        win::FillRect(memory, &whole, brush);
        if (!drawn.IsRectEmpty())
            copy.Draw(memory, drawn);
        // The outermost ring is background, so the outline never runs along the bitmap's edge.
        win::FrameRect(memory, &whole, brush);
        win::DeleteObject(brush);
        TraceOutline(memory, background, target);
        win::RECT box{};
        if (win::GetRgnBox(target, &box) == win::NULLREGION || box.right - box.left < kSmallestOutline ||
            box.bottom - box.top < kSmallestOutline)
            SetToWindowRect(window, target);
    }
    win::SelectObject(memory, oldBitmap);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
}

win::COLORREF CRegionMaker::DetectBackground(win::HDC dc, CDib& picture, const win::RECT& rect)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        picture.DrawWithFrame(dc, rect, false, 0, 0, false);
    win::COLORREF transparent = 0;
    if (picture.GetTransparentColor(transparent))
        return PaletteRelative(transparent);

    // Counted in the order the border is walked, so that a tie goes to the colour met first.
    std::vector<std::pair<win::COLORREF, int>> counts;
    std::unordered_map<win::COLORREF, size_t> indexOf;
    auto count = [&](int x, int y) {
        const win::COLORREF colour = PaletteRelative(win::GetPixel(dc, x, y));
        const auto [it, added] = indexOf.try_emplace(colour, counts.size());
        if (added)
            counts.emplace_back(colour, 0);
        ++counts[it->second].second;
    };
    for (int x = rect.left; x < rect.right; ++x) {
        count(x, rect.top);
        count(x, rect.bottom - 1);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        count(rect.left, y);
        count(rect.right - 1, y);
    }
    // An empty rectangle has no border: the whole bitmap is then background of any colour.
    win::COLORREF best = PaletteRelative(0);
    int bestCount = 0;
    for (const auto& [colour, n] : counts)
        if (n > bestCount) {
            best = colour;
            bestCount = n;
        }
    return best;
}

void CRegionMaker::TraceOutline(win::HDC dc, win::COLORREF background, win::HRGN target)
{
    win::CRect client;
    window.GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    win::CRect frame;
    window.GetWindowRect(&frame);
    win::POINT origin{0, 0};
    window.ClientToScreen(&origin);
    const win::POINT offset{origin.x - frame.left, origin.y - frame.top};

    const ContourWalk walk = WalkContour(
        W, H, offset, [&](int x, int y) { return PaletteRelative(win::GetPixel(dc, x, y)) == background; });
    if (walk.result == ContourWalk::Result::NoFigure)
        return;
    if (walk.result == ContourWalk::Result::Rectangle) {
        win::SetRectRgn(target, 0, 0, W - 1, H - 1);
        return;
    }
    win::BeginPath(dc);
    win::MoveToEx(dc, walk.points.front().x, walk.points.front().y, nullptr);
    for (size_t i = 1; i < walk.points.size(); ++i)
        win::LineTo(dc, walk.points[i].x, walk.points[i].y);
    win::CloseFigure(dc);
    win::EndPath(dc);
    // Filled with the context's fill mode, which is left at its default (alternate).
    if (const win::HRGN outline = win::PathToRegion(dc)) {
        win::CombineRgn(target, outline, nullptr, win::RGN_COPY);
        win::DeleteObject(outline);
    }
}

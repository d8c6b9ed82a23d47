/*
 * Chooses the activity indicator for an avatar window and paints it and the muted mark from the
 * shared pictures. Choice and drawing are separate: ChooseIndicator only returns picture ids,
 * which DrawIndicator looks up and combines with what is already on the context.
 */
#include "client/room/occupants/AvatarOverlays.h"

#include "client/room/occupants/AvatarPictures.h"
#include "platform/gdi/WinGdi.h"

namespace {

constexpr int kSmallIndicatorBelowWidth = 50;
constexpr IndicatorPair kLargeIndicator{143, 269, 16};
constexpr IndicatorPair kSmallIndicator{270, 271, 12};

// The picture at its own size, combined with what is there by the raster operation.
void Combine(win::HDC hdc, win::POINT at, const CDib& picture, win::DWORD operation)
{
    const int width = picture.GetWidth(), height = picture.GetHeight();
    win::StretchDIBits(hdc, at.x, at.y, width, height, 0, 0, width, height, picture.GetBits(),
                       picture.GetInfo(), win::DIB_RGB_COLORS, operation);
}

} // namespace

std::optional<IndicatorPair> ChooseIndicator(bool indicatorOn, bool ignored, int windowWidth)
{
    if (!indicatorOn || ignored)
        return std::nullopt;
    // A width of 49 gets the small pair, 50 already the large one.
    return windowWidth < kSmallIndicatorBelowWidth ? kSmallIndicator : kLargeIndicator;
}

void DrawIndicator(win::HDC hdc, const IndicatorPair& pair, AvatarPictures& pictures)
{
    const CDib* first = pictures.Get(pair.orPicture);
    const CDib* second = pictures.Get(pair.andPicture);
    // Both are looked up before anything is painted, so one missing picture cannot leave half an
    // indicator.
    if (!first || !second)
        return;
    Combine(hdc, kIndicatorCorner, *first, win::SRCPAINT);
    Combine(hdc, kIndicatorCorner, *second, win::SRCAND);
}

void DrawMutedMark(win::HDC hdc, const win::RECT& rect, AvatarPictures& pictures)
{
    if (CDib* mark = pictures.Get(kMutedMark)) {
        // The picture object is shared and may still be turned from an earlier use.
        mark->SetMirror(false, false);
        mark->Draw(hdc, rect, CDib::kStretch);
    }
}

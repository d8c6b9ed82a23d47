#pragma once
// What a member's window draws over its picture: the activity indicator in the corner and the
// muted mark over everything.

#include "platform/gdi/WinGdi.h"

#include <optional>

class AvatarPictures;

// The indicator is a pair drawn at (1, 1), the first picture ORed in, the second ANDed.
struct IndicatorPair
{
    win::WORD orPicture = 0;
    win::WORD andPicture = 0;
    int side = 0;
    bool operator==(const IndicatorPair&) const = default;
};
constexpr win::POINT kIndicatorCorner{1, 1};
// What a change of the indicator repaints: the large pair's square.
constexpr win::RECT kIndicatorArea{1, 1, 17, 17};

// None while the indicator is off or the member is ignored (an ignored member's activity stays
// unseen); the small pair on a window narrower than 50 pixels.
std::optional<IndicatorPair> ChooseIndicator(bool indicatorOn, bool ignored, int windowWidth);

// Stretched over the whole window while the member may not speak; it hides the picture.
constexpr win::WORD kMutedMark = 487;

// The pair at the indicator corner, the first picture ORed in and the second ANDed; nothing when
// either picture cannot be loaded.
void DrawIndicator(win::HDC hdc, const IndicatorPair& pair, AvatarPictures& pictures);
// The muted mark over the whole rectangle.
void DrawMutedMark(win::HDC hdc, const win::RECT& rect, AvatarPictures& pictures);

#include "client/room/buttons/CDropButton.h"

#include "client/room/gestures/CGesture.h"
#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "resources/ZxRes.h"
#include "widgets/DrawButtonBorder.h"
#include "widgets/RoomPictures.h"
#include "widgets/StripLines.h"

namespace {

constexpr win::WORD kNoGesturePicture = 282;
constexpr win::WORD kDisabledGesturePicture = 286;
constexpr int kLargestIcon = 20;
constexpr int kIconInset = 2;
constexpr uint32_t kDropTransparentColorIndex = 0;

// Where the icon goes in an area: centred at side s in a direction in which the area is larger,
// filling the area in one in which it is not.
void CentreOrFill(int areaStart, int areaSize, int side, int& start, int& size)
{
    // An area of 24 starting at 2 with side 20 gives start 4 and size 20; an area of 16 is filled
    // from 2, and the icon shrinks to 16.
    if (areaSize > side) {
        start = areaStart + (areaSize - side) / 2;
        size = side;
    } else {
        start = areaStart;
        size = areaSize;
    }
}

} // namespace

CDropButton::CDropButton(IRoomApp& app) : m_app(app)
{
    // Empty names load the picture for no gesture, so there is one to draw before a gesture is
    // chosen.
    SetPicture({}, {}, {});
    backColor = win::GetSysColor(win::COLOR_3DFACE);
    m_app.AddWindow(this);
    disabledPicture = CreateFromResourceId(kDisabledGesturePicture);
    disabledPicture->SetTransparentColor(true, ::GetColor(kDropTransparentColorIndex));
}

CDropButton::~CDropButton()
{
    m_app.RemoveWindow(this);
}

void CDropButton::SetPicture(const std::string& gestureName, const std::string& fileName,
                             const std::string& folder)
{
    text = gestureName;
    picture = std::make_unique<CDib>();
    if (!text.empty()) {
        CGesture gesture;
        // Only the icon block is asked for, as the button needs nothing else of the gesture.
        if (gesture.Load(folder, fileName, std::string(), CGesture::kIconBlock))
            picture->LoadFromMemory(gesture.icon);
        else
            text.clear();
    }
    // Catches both an empty name and a failed load, which cleared the text above. A non-empty text
    // therefore means that the gesture's own icon is in picture.
    if (text.empty())
        picture = CreateFromResourceId(kNoGesturePicture);
    picture->SetTransparentColor(true, ::GetColor(kDropTransparentColorIndex));
    if (m_hWnd)
        Invalidate(FALSE);
}

void CDropButton::DrawItem(win::DRAWITEMSTRUCT* dis)
{
    DrawSkinnedItem(*dis, backColor, [this](win::HDC dc, const win::RECT& item, bool pressed, bool disabled) {
        DrawFace(dc, item, pressed, disabled);
    });
}

void CDropButton::DrawFace(win::HDC dc, const win::RECT& R, bool pressed, bool disabled)
{
    win::HBRUSH fill = win::CreateSolidBrush(backColor);
    win::FillRect(dc, &R, fill);
    win::DeleteObject(fill);
    win::SelectObject(dc, win::GetStockObject(win::HOLLOW_BRUSH));

    const int l = R.left + 1, t = R.top + 1, r = R.right - 1, b = R.bottom - 1;
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    // A pressed face has just a dark edge at the top and left, which makes it look sunken.
    // Otherwise a light edge there, with a shadow inside a black line at the bottom and right,
    // makes it look raised.
    if (pressed) {
        StrokePolyline(dc, shadow, {{r, t}, {l, t}, {l, b}});
    } else {
        StrokePolyline(dc, win::GetSysColor(win::COLOR_BTNHIGHLIGHT), {{r - 1, t}, {l, t}, {l, b}});
        StrokePolyline(dc, shadow, {{r - 2, t + 1}, {r - 2, b - 2}, {l + 1, b - 2}});
        StrokePolyline(dc, win::RGB(0, 0, 0), {{r - 1, t}, {r - 1, b - 1}, {l, b - 1}});
    }

    CDib* shown = disabled ? disabledPicture.get() : picture.get();
    const win::SIZE size = GetPictureSize(shown);
    if (size.cx == 0)
        return;
    // The width alone sets the side of a square: an icon 16 wide stays at 16, one 32 wide is drawn
    // at 20.
    const int side = std::min(size.cx, kLargestIcon);
    // The icon area is a square on the button's height at its left.
    const int areaLeft = R.left + kIconInset, areaTop = R.top + kIconInset;
    const int areaRight = R.bottom - kIconInset, areaBottom = R.bottom - kIconInset;
    int x, w, y, h;
    // For a button 24 high at (0, 0) the area runs from 2 to 22. An icon of 16 lands at 4, and one
    // of 20 fills the area.
    CentreOrFill(areaLeft, areaRight - areaLeft, side, x, w);
    CentreOrFill(areaTop, areaBottom - areaTop, side, y, h);
    // The icon moves one pixel right and down with the pressed face.
    if (pressed) {
        ++x;
        ++y;
    }
    shown->Draw(dc, win::RECT{x, y, x + w, y + h});
}

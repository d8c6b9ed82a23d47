/*
 * Paints a panel from its edges inwards: frame, top picture, bottom picture, then the text in the
 * height left between them. SetState only stores the resource numbers and asks for a repaint;
 * DrawItem loads the pictures and the string anew each time, so nothing has to be kept in step
 * with the numbers.
 */
#include "client/room/buttons/CPictureButton.h"

#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/RoomPictures.h"

namespace {

constexpr win::WORD kTipPicture = 453;
constexpr int kPanelInset = 5;
constexpr uint32_t kPanelTransparentColorIndex = 0;

// Loads a picture of the resource module and draws it in its own size; its size, 0 x 0 when
// there is none.
win::SIZE DrawPanelPicture(win::HDC dc, win::WORD id, int left, int top, bool topFromBottom)
{
    std::unique_ptr<CDib> picture = CreateFromResourceId(id);
    const win::SIZE size = GetPictureSize(picture.get());
    // The test comes before the first use of the picture, which may be absent; callers then see a
    // height of 0 and reserve no room.
    if (size.cx == 0)
        return size;
    picture->SetTransparentColor(true, ::GetColor(kPanelTransparentColorIndex));
    // Here top holds the picture's bottom edge: 195 with a height of 40 makes the top 155.
    if (topFromBottom)
        top -= size.cy;
    picture->Draw(dc, win::RECT{left, top, left + size.cx, top + size.cy});
    return size;
}

} // namespace

CPictureButton::CPictureButton(IRoomApp& app) : m_app(app)
{
    m_app.AddWindow(this);
}

CPictureButton::~CPictureButton()
{
    m_app.RemoveWindow(this);
}

void CPictureButton::SetState(int text, int bottomPicture)
{
    textId = text;
    bottomPictureId = bottomPicture;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CPictureButton::DrawItem(win::DRAWITEMSTRUCT* dis)
{
    const win::HDC dc = dis->hDC;
    const win::RECT& R = dis->rcItem;
    AppPaletteScope palette(dc);
    win::HGDIOBJ oldPen = win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
    win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::WHITE_BRUSH));
    win::Rectangle(dc, R.left, R.top, R.right, R.bottom);
    // The DC is lent by the draw request, so its own brush and pen go back before the rest is
    // drawn.
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);

    const win::SIZE tip = DrawPanelPicture(dc, kTipPicture, kPanelInset, kPanelInset, false);
    // A tip picture 32 high spans 5 to 37, and the text starts at 42, one inset below it. Without
    // the picture the text starts at 5.
    const int textTop = tip.cy > 0 ? tip.cy + 2 * kPanelInset : kPanelInset;
    int textBottom = R.bottom - kPanelInset;
    if (bottomPictureId) {
        const win::SIZE bottom =
            DrawPanelPicture(dc, win::WORD(bottomPictureId), kPanelInset, R.bottom - kPanelInset, true);
        // In a panel 200 high, a bottom picture of 40 moves the text's lower limit from 195 to
        // 155, exactly the picture's top.
        textBottom -= bottom.cy;
    }
    if (textId) {
        const std::string text = win::AfxLoadString(win::UINT(textId));
        win::RECT area{kPanelInset, textTop, R.right - kPanelInset, textBottom};
        win::SetTextColor(dc, win::RGB(0, 0, 0));
        win::SetBkMode(dc, win::TRANSPARENT);
        // DT_NOPREFIX shows an ampersand as it is, where DrawText would otherwise underline the
        // next letter.
        win::DrawText(dc, text.c_str(), int(text.size()), &area, win::DT_WORDBREAK | win::DT_NOPREFIX);
    }
}

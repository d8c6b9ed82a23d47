/*
 * Paints a toolbar button in one of its looks by composing it in a memory bitmap and copying that
 * to the row. The hot picture decides whether there is anything to paint: without it Draw returns
 * at once, whatever other pictures are set.
 */
#include "client/room/tabrows/CToolButton.h"

#include "picture/CDib.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"

namespace {

constexpr win::UINT kHotFillColorIndex = 9;

} // namespace

CToolButton::CToolButton() = default;
CToolButton::~CToolButton() = default;

win::BOOL CToolButton::UsesLinkCursor() const
{
    return linkCursor;
}

void CToolButton::Draw(win::CDC* dc)
{
    if (IsSpacer() || !hotPicture)
        return;
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0)
        return;
    // The look is put together off screen and copied in one piece.
    win::HDC memory = win::CreateCompatibleDC(*dc);
    win::HBITMAP bitmap = memory ? win::CreateCompatibleBitmap(*dc, width, height) : nullptr;
    if (bitmap) {
        win::HGDIOBJ old = win::SelectObject(memory, bitmap);
        {
            AppPaletteScope palette(memory);
            const win::RECT whole{0, 0, width, height};
            // Hot is tested before enabled, and pressed counts just while the button is hot.
            if (hot) {
                win::HBRUSH fill = win::CreateSolidBrush(::GetColor(kHotFillColorIndex));
                win::FillRect(memory, &whole, fill);
                win::DeleteObject(fill);
                hotPicture->Draw(memory, whole);
                if (pressed && pressedPicture)
                    pressedPicture->Draw(memory, whole);
            } else if (enabled) {
                if (normalPicture)
                    normalPicture->Draw(memory, whole);
            } else if (disabledPicture) {
                disabledPicture->Draw(memory, whole);
            } else {
                // hotPicture cannot be null here, because the method has already returned without
                // it.
                hotPicture->DrawGreyed(memory, whole);
            }
        }
        win::BitBlt(*dc, rect.left, rect.top, width, height, memory, 0, 0, win::SRCCOPY);
        // The bitmap has to leave the context before it is deleted, since GDI does not delete a
        // selected bitmap.
        win::SelectObject(memory, old);
        win::DeleteObject(bitmap);
    }
    if (memory)
        win::DeleteDC(memory);
}

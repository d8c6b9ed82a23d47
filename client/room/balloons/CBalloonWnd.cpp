/*
 * Builds, animates and paints one balloon window. Create must come before SetContent, because the
 * text is measured with the font made there. SetContent sizes the window from the text, widens it
 * for the gesture and then places it; from then on Animate moves the current frame, and both
 * CheckSound and OnPaint go by it. A click only asks the manager to remove the balloon: the close
 * arrives later as a message, OnDestroy leaves the lists and PostNcDestroy deletes the object.
 */
#include "client/room/balloons/CBalloonWnd.h"

#include "client/room/balloons/BalloonText.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/IChatWordFilter.h"
#include "client/room/gestures/CGesture.h"
#include "client/room/roomapp/IRoomApp.h"
#include "widgets/AppPaletteScope.h"

#include <algorithm>
#include <string_view>

namespace {

win::LPCSTR BalloonWindowClass()
{
    // Registered once, on the first call. The class has no background brush, so OnPaint has to
    // fill the client area itself.
    static const win::LPCSTR name =
        win::AfxRegisterWndClass(win::CS_HREDRAW | win::CS_VREDRAW, nullptr, nullptr);
    return name;
}

} // namespace

CBalloonWnd::CBalloonWnd(CBalloonManager* manager, int points) : CBalloonBaseWnd(manager), fontSize(points) {}

CBalloonWnd::~CBalloonWnd()
{
    if (font)
        win::DeleteObject(font);
}

win::BOOL CBalloonWnd::Create(win::CWnd* anchor)
{
    if (!anchor || !CreateEx(win::WS_EX_TOOLWINDOW, BalloonWindowClass(), "", win::WS_CHILD, 0, 0, 0, 0,
                             anchor->m_hWnd, nullptr))
        return FALSE;
    win::HDC screen = win::GetDC(nullptr);
    // A cell height, as the point size asks for, not a character height.
    const int cellHeight = fontSize * win::GetDeviceCaps(screen, win::LOGPIXELSY) / 72;
    win::ReleaseDC(nullptr, screen);
    font = win::CreateFont(cellHeight, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::DEFAULT_CHARSET,
                           win::OUT_DEFAULT_PRECIS, win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                           win::VARIABLE_PITCH | win::FF_SWISS, nullptr);
    m_manager->App().AddWindow(this);
    return TRUE;
}

void CBalloonWnd::SetContent(const win::RECT& anchorRect, const win::RECT& ownerRect, win::CWnd* owner,
                             const std::string& line, const CGesture* gesture, int wantedSide)
{
    TakeText(line);
    if (gesture)
        TakeGesture(*gesture);
    // Applied to text and gesture together: a text 10 pixels wide needs 10 + 2 * 3 = 16 and is
    // widened to 31.
    width = std::max(width, kMinWidth);
    Place(anchorRect, ownerRect, owner, wantedSide);
    // Animate checks the sound only after a step, so a sound set on frame 0 has to be caught here.
    CheckSound();
}

void CBalloonWnd::TakeText(const std::string& line)
{
    std::string shown = line;
    if (const IChatWordFilter* filter = m_manager->GetWordFilter(); filter && filter->IsFilterOn())
        filter->ApplyWordFilter(shown);
    // Filtered before it is broken and measured, so the size fits the words that are shown.
    text = BreakBalloonText(shown);
    hasText = !text.empty();
    int widest = 0, lines = 0;
    win::HDC dc = win::GetDC(m_hWnd);
    win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SIZE letter{};
    // The height of one letter serves for each line, so an empty line takes as much room as a full
    // one.
    win::GetTextExtentPoint32(dc, "A", 1, &letter);
    // Measures piece by piece between line breaks and leaves at the last one. Two lines, the wider
    // 40 pixels, with a letter height of 16 give a window of 46 by 38; an empty text skips the
    // loop and leaves just the margins.
    for (size_t start = 0; hasText;) {
        const size_t end = text.find('\n', start);
        const std::string_view piece =
            std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        win::SIZE size{};
        win::GetTextExtentPoint32(dc, piece.data(), int(piece.size()), &size);
        widest = std::max(widest, int(size.cx));
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    win::SelectObject(dc, old);
    win::ReleaseDC(m_hWnd, dc);
    width = widest + 2 * kTextMargin;
    height = lines * letter.cy + 2 * kTextMargin;
}

void CBalloonWnd::TakeGesture(const CGesture& gesture)
{
    frame = 0;
    frameWidth = gesture.frameWidth;
    // Only the picture library's checked reader decodes what another member sent.
    hasAnimation = !gesture.animation.empty() && picture.LoadFromMemory(gesture.animation);
    pictureWidth = hasAnimation ? picture.GetWidth() : 0;
    // The frames lie side by side in one picture: 200 pixels at 48 a frame make 4 frames, and the
    // last 8 pixels are unused. A frame width of 0 must not reach the division.
    frameCount = frameWidth ? pictureWidth / frameWidth : 1;
    if (hasAnimation && frameCount < 1) {
        // Frames wider than the picture: no frame to show, the text alone.
        hasAnimation = false;
        picture.Clear();
        pictureWidth = 0;
    }
    pictureHeight = hasAnimation ? picture.GetHeight() : 0;
    animationFlags = 0;
    if (gesture.HasTransparentColor()) {
        animationFlags |= kTransparent;
        picture.SetTransparentColor(true, gesture.transparentColor);
    }
    if (gesture.IsLooping())
        animationFlags |= kLoop;
    if (gesture.IsPingPong())
        animationFlags |= kPingPong;
    if (gesture.HasSound() && !gesture.sound.empty()) {
        animationFlags |= kHasSound;
        // This replaces the sound of any other balloon; a gesture without sound leaves that one
        // alone.
        m_manager->SetSound(this, gesture.sound, gesture.GetSoundKind());
    }
    if (gesture.IsSoundOnce())
        animationFlags |= kSoundOnce;
    loopStart = gesture.loopStartFrame;
    soundFrame = gesture.soundFrame;
    width += frameWidth;
    // Picture and text stand side by side, so the taller one sets the height.
    height = std::max(height, pictureHeight);
}

void CBalloonWnd::Animate()
{
    if (!hasAnimation || (animationFlags & kStopped))
        return;
    // With 4 frames, ping-pong and loop from 0, the frames run 0 1 2 3 2 1 0, then one more tick
    // on 0 as -1 turns into the loop start, then 1 again. Without loop, ping-pong ends on frame 0
    // and a plain run on the last frame.
    int next = (animationFlags & kBackwards) ? frame - 1 : frame + 1;
    if ((animationFlags & kPingPong) && next >= frameCount) {
        next = frameCount - 2;
        animationFlags |= kBackwards;
    }
    if (next < 0 && (animationFlags & kLoop)) {
        animationFlags &= ~kBackwards;
        next = loopStart;
    }
    if (next >= frameCount && (animationFlags & kLoop))
        next = loopStart;
    // Also catches a loop start outside the picture. The frame shown stays until the manager
    // removes the balloon.
    if (next < 0 || next >= frameCount) {
        animationFlags |= kStopped;
        return;
    }
    if (next != frame) {
        frame = next;
        // One pixel inside the frame's cell, which lets OnPaint see that only the picture changed
        // and leave the text alone.
        const win::RECT area{1, 1, frameWidth - 1, pictureHeight - 1};
        InvalidateRect(&area, FALSE);
    }
    CheckSound();
}

void CBalloonWnd::CheckSound()
{
    if (!(animationFlags & kHasSound) || frame != soundFrame)
        return;
    // Without the sound-once flag the clip starts again on each return to its frame.
    if ((animationFlags & kSoundStarted) && (animationFlags & kSoundOnce))
        return;
    animationFlags |= kSoundStarted;
    // The manager ignores the call if another balloon has set its sound since.
    m_manager->PlaySound(this);
}

void CBalloonWnd::OnPaint()
{
    win::PAINTSTRUCT ps;
    win::HDC dc = win::BeginPaint(m_hWnd, &ps);
    {
        // The inner block ends the palette scope while dc is still valid, before EndPaint.
        AppPaletteScope palette(dc);
        const win::RECT firstFrame{0, 0, frameWidth, pictureHeight};
        win::RECT inside{};
        // True when the area to paint lies wholly within the picture's cell, as after an animation
        // step; then background and text are skipped.
        const bool onlyTheFrame = hasAnimation && win::IntersectRect(&inside, &ps.rcPaint, &firstFrame) &&
                                  win::EqualRect(&inside, &ps.rcPaint);
        if (!onlyTheFrame) {
            win::RECT client;
            GetClientRect(&client);
            win::HBRUSH brush = win::CreateSolidBrush(backColor);
            win::FillRect(dc, &client, brush);
            win::DeleteObject(brush);
            if (hasText) {
                win::RECT box = client;
                win::InflateRect(&box, -kTextMargin, -kTextMargin);
                if (hasAnimation)
                    win::OffsetRect(&box, frameWidth, 0);
                win::HGDIOBJ old = win::SelectObject(dc, font);
                win::SetTextColor(dc, win::RGB(0, 0, 0));
                win::SetBkColor(dc, backColor);
                win::SetBkMode(dc, win::OPAQUE);
                // DT_NOPREFIX shows an ampersand as typed instead of underlining the next letter.
                win::DrawText(dc, text.c_str(), int(text.size()), &box, win::DT_NOPREFIX);
                win::SelectObject(dc, old);
            }
        }
        if (hasAnimation)
            PaintFrame(dc);
        // Last, because the picture starts at the window's corner and would cover the border.
        DrawFrame(dc);
    }
    win::EndPaint(m_hWnd, &ps);
}

// The current frame over the background colour, put together off screen so it never flickers.
void CBalloonWnd::PaintFrame(win::HDC dc)
{
    if (frameWidth <= 0 || pictureHeight <= 0)
        return;
    win::HDC memory = win::CreateCompatibleDC(dc);
    // If either object cannot be made, this paint leaves the picture out.
    win::HBITMAP bitmap = memory ? win::CreateCompatibleBitmap(dc, frameWidth, pictureHeight) : nullptr;
    if (bitmap) {
        win::HGDIOBJ old = win::SelectObject(memory, bitmap);
        {
            AppPaletteScope palette(memory);
            const win::RECT all{0, 0, frameWidth, pictureHeight};
            win::HBRUSH brush = win::CreateSolidBrush(backColor);
            win::FillRect(memory, &all, brush);
            win::DeleteObject(brush);
            // Shifts the whole picture left until the current frame lies at 0: frame 2 at 48
            // pixels gives x = 96, and the 48-pixel bitmap cuts off the rest.
            const int x = frame * frameWidth;
            picture.Draw(memory, win::RECT{-x, 0, pictureWidth - x, pictureHeight});
        }
        win::BitBlt(dc, 0, 0, frameWidth, pictureHeight, memory, 0, 0, win::SRCCOPY);
        win::SelectObject(memory, old);
        win::DeleteObject(bitmap);
    }
    if (memory)
        win::DeleteDC(memory);
}

void CBalloonWnd::OnLButtonDown(win::UINT, win::CPoint)
{
    // The balloon is only hidden and sent a close message here, so this object is still alive when
    // the call returns.
    m_manager->RemoveBalloon(this);
}

void CBalloonWnd::OnRButtonDown(win::UINT, win::CPoint)
{
    m_manager->RemoveBalloon(this);
}

void CBalloonWnd::OnMButtonDown(win::UINT, win::CPoint)
{
    m_manager->RemoveBalloon(this);
}

void CBalloonWnd::OnDestroy()
{
    // Leaves the manager first, so that no later tick or sound can reach this window.
    m_manager->ForgetBalloon(this);
    m_manager->App().RemoveWindow(this);
    CBalloonBaseWnd::OnDestroy();
}

void CBalloonWnd::PostNcDestroy()
{
    // The last call the window gets, so nothing may touch the object afterwards; it has to come
    // from new, as in AddBalloon.
    delete this;
}

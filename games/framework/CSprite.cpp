/*
 * Plays a frame strip by drawing straight onto the board window. Start takes the strip from the
 * shared cache or loads it, prepares the mask and saved background, draws the first step and joins
 * the stage's list, whose passes then call Step. Each Step repaints the place a moving sprite
 * left, picks the frame and position, and draws. Every ending goes through Stop, which gives back
 * the cache use, leaves the list and may tell the game, after which the sprite may no longer
 * exist.
 */
#include "games/framework/CSprite.h"

#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGame.h"
#include "games/framework/CSpriteStage.h"
#include "games/framework/DeviceBitmap.h"
#include "games/framework/MemoryDC.h"

#include <new>

namespace {

win::SIZE BitmapSize(const win::CBitmap* bitmap)
{
    win::BITMAP info{};
    if (!bitmap || !bitmap->GetSafeHandle() || !bitmap->GetBitmap(&info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

bool UsableBoard(const CBoardWnd* board)
{
    // The board object can exist without a live window, so both are checked before anything is
    // drawn or invalidated.
    return board && board->GetSafeHwnd() && win::IsWindow(board->GetSafeHwnd());
}

} // namespace

CSprite::CSprite(CBoardWnd* board)
{
    if (board && board->Game()) {
        m_stage = &board->Game()->Sprites();
        m_stage->SetBoard(board);
    }
}

CSprite::~CSprite()
{
    Stop(false, false);
}

void CSprite::Start(const SpriteStart& record)
{
    if (!m_stage || (record.rate != kSlowRate && record.rate != kFastRate))
        return;
    m_rate = record.rate;
    // At the slow rate a set toggle makes Step skip once, so the Step inside Start draws nothing
    // and the first frame appears on the next pass.
    m_toggle = true;
    // The old run must end before its strip id, tag and data are overwritten: Stop needs them to
    // release the strip and report the end.
    if (m_started)
        Stop(true, true);
    // Set this early because Stop does nothing on a sprite that is not started, and the failure
    // paths below rely on it.
    m_started = true;
    CBoardWnd* board = m_stage->Board();
    CStripCache& cache = m_stage->Cache();

    m_rect = record.rect;
    m_stripId = record.stripId;
    CStripCache::Entry* entry = cache.Use(record.stripId);
    // Records that one Release is owed to the cache. Stop pays it, so an uncached strip never
    // lowers another sprite's use count.
    m_cached = entry != nullptr;
    if (entry) {
        m_strip = entry->strip;
        m_stripWidth = entry->width;
        m_stripHeight = entry->height;
    } else {
        m_strip = std::make_shared<win::CBitmap>();
        MakeDeviceBitmap(*m_strip, record.stripId, board);
        const win::SIZE size = BitmapSize(m_strip.get());
        m_stripWidth = size.cx;
        m_stripHeight = size.cy;
    }
    m_masked = record.masked != 0;
    m_stationary = record.stationary != 0;
    if (m_masked) {
        if (entry && entry->mask)
            m_mask = entry->mask;
        else
            MakeMask();
        if (m_stationary)
            SaveBackground(board);
    }
    m_start = m_current = win::POINT{m_rect.left, m_rect.top};
    m_end = win::POINT{record.endX, record.endY};
    m_loopFrame = record.loopFrame;
    m_repeats = record.repeats == 0 ? 1 : record.repeats;
    m_tag = record.tag;
    m_data.clear();
    bool copied = true;
    // The data is copied because the record holds only a pointer, while the game gets the bytes
    // back when the sprite ends.
    try {
        if (record.data && record.length >= 1)
            m_data.assign(record.data, record.data + record.length);
    } catch (const std::bad_alloc&) {
        copied = false;
    }
    m_clip = record.clip;

    if (!entry) {
        // With no free entry the strip stays this sprite's own and no Release is owed.
        entry = cache.Insert(record.stripId, m_strip, m_stripWidth, m_stripHeight);
        m_cached = entry != nullptr;
    }
    // A mask made here is shared, so later sprites of the same strip need not build one.
    if (entry && !entry->mask && m_mask)
        entry->mask = m_mask;

    // Without a step count the frames are counted: a strip 240 high with frames 60 high gives 4
    // steps. With steps = 10 the first frame is shown ten times, which suits a single picture that
    // moves.
    m_firstFrameOnly = record.steps > 0;
    if (record.steps > 0)
        m_stepCount = record.steps;
    else
        // A zero frame height has no frames: one step that shows nothing.
        m_stepCount = m_rect.Height() > 0 ? m_stripHeight / m_rect.Height() : 1;
    m_step = 0;
    m_shownEveryFrame = false;
    m_stopped = false;

    // Only a stationary sprite may repeat: a moving one plays once. Without its data the game
    // could not be told what ended.
    if (!copied || (!m_stationary && m_repeats != 1)) {
        Stop(true, false);
        return;
    }
    // False means the sprite has ended and the game may have deleted it, so no member may be
    // touched after this return.
    if (!Step())
        return;
    // With every slot taken the sprite would never be stepped, and a game waiting for its end
    // would wait for ever.
    if (!m_stage->List().Add(this, !m_clip.IsRectEmpty()))
        Stop(true, true);
}

bool CSprite::Step()
{
    if (m_stopped)
        return true;
    if (m_rate == kSlowRate && m_toggle) {
        m_toggle = false;
        return true;
    }
    m_toggle = true;
    CBoardWnd* board = m_stage->Board();
    if (!UsableBoard(board)) {
        Stop(true, false);
        return false;
    }
    // Must run before m_current changes, since the old place is worked out from it. At step 0
    // nothing has been drawn yet.
    if (!m_stationary && m_step > 0)
        InvalidateOldPlace(board);
    // Reached one step after the last frame, so that frame stays visible for a full interval. Four
    // frames with repeats 2 and loop frame 1 show 0, 1, 2, 3, 1, 2, 3 and then end; -1 is never
    // counted down.
    if (m_step == m_stepCount) {
        if (m_repeats != -1 && --m_repeats <= 0) {
            Stop(true, true);
            return false;
        }
        m_step = m_loopFrame;
    }
    if (!m_stationary && m_stepCount > 1) {
        // Steps are whole pixels over m_stepCount - 1 intervals: from 0 to 90 in 4 steps gives 0,
        // 30, 60, 90.
        m_current.x = (m_end.x - m_start.x) / (m_stepCount - 1) * m_step + m_start.x;
        m_current.y = (m_end.y - m_start.y) / (m_stepCount - 1) * m_step + m_start.y;
    }
    const win::HDC dc = win::GetDC(board->GetSafeHwnd());
    if (!dc) {
        Stop(true, false);
        return false;
    }
    const win::HPALETTE oldPalette = win::SelectPalette(dc, board->Palette(), FALSE);
    win::RealizePalette(dc);
    Draw(board, dc, m_rect.Height() * (m_firstFrameOnly ? 0 : m_step));
    win::SelectPalette(dc, oldPalette, FALSE);
    win::ReleaseDC(board->GetSafeHwnd(), dc);
    if (++m_step == m_stepCount)
        m_shownEveryFrame = true;
    return true;
}

void CSprite::Draw(CBoardWnd* board, win::HDC dc, int row)
{
    int width = m_rect.Width();
    int height = m_rect.Height();
    if (width <= 0 || height <= 0 || !m_strip || !m_strip->GetSafeHandle())
        return;
    // Cut at the board's left and top edges.
    int x = m_current.x, y = m_current.y, sx = 0, sy = 0;
    // At x = -10 a frame 50 wide is drawn 40 wide at 0, reading from column 10. The cut is made in
    // board coordinates, before the window origin is added.
    if (x < 0) {
        sx = -x;
        width += x;
        x = 0;
    }
    if (y < 0) {
        sy = -y;
        height += y;
        y = 0;
    }
    if (width <= 0 || height <= 0)
        return;
    const win::CPoint origin = Origin(board);
    x += origin.x;
    y += origin.y;
    MemoryDC strip(dc, *m_strip);
    if (m_masked && m_mask) {
        MemoryDC mask(dc, *m_mask);
        // A stationary sprite composes its frame off screen and copies it in one go, so the bare
        // background never flashes. The saved copy is one frame in size, hence it is read without
        // the row offset.
        if (m_stationary && m_saved) {
            win::CBitmap frame;
            frame.Attach(win::CreateCompatibleBitmap(dc, width, height));
            MemoryDC saved(dc, *m_saved);
            MemoryDC build(dc, frame);
            win::BitBlt(build, 0, 0, width, height, saved, sx, sy, win::SRCCOPY);
            // The mask's 1 bits keep the background and its 0 bits blacken it; OR then adds the
            // strip, whose black pixels change nothing.
            win::BitBlt(build, 0, 0, width, height, mask, sx, row + sy, win::SRCAND);
            win::BitBlt(build, 0, 0, width, height, strip, sx, row + sy, win::SRCPAINT);
            win::BitBlt(dc, x, y, width, height, build, 0, 0, win::SRCCOPY);
        } else {
            win::BitBlt(dc, x, y, width, height, mask, sx, row + sy, win::SRCAND);
            win::BitBlt(dc, x, y, width, height, strip, sx, row + sy, win::SRCPAINT);
        }
    } else {
        win::BitBlt(dc, x, y, width, height, strip, sx, row + sy, win::SRCCOPY);
    }
}

win::CPoint CSprite::Origin(const CBoardWnd* board)
{
    const win::CRect view = board->GetViewRect();
    const win::CPoint centring = board->GetOrigin();
    return win::CPoint(view.left + centring.x, view.top + centring.y);
}

void CSprite::MakeMask()
{
    if (!m_strip || !m_strip->GetSafeHandle())
        return;
    // Black pixels of the strip become 1 (kept), all others 0.
    const int width = (m_stripWidth + 7) / 8 * 8;
    // Rounded up to a multiple of 8, like the width: 100 gives 104. Only the strip's own size is
    // filled below.
    const int height = (m_stripHeight + 7) / 8 * 8;
    m_mask = std::make_shared<win::CBitmap>();
    m_mask->CreateBitmap(width, height, 1, 1, nullptr);
    const win::HDC screen = win::GetDC(nullptr);
    {
        MemoryDC strip(screen, *m_strip);
        MemoryDC mask(screen, *m_mask);
        // Copying colour to monochrome turns pixels of the source's background colour into 1 and
        // all others into 0, so black must be set on the strip's DC before the copy.
        win::SetBkColor(strip, win::RGB(0, 0, 0));
        win::BitBlt(mask, 0, 0, m_stripWidth, m_stripHeight, strip, 0, 0, win::SRCCOPY);
    }
    win::ReleaseDC(nullptr, screen);
}

// Builds the copy from the board's background and pictures instead of reading the window, so
// whatever has been drawn straight onto the window stays out of it.
void CSprite::SaveBackground(CBoardWnd* board)
{
    if (!board)
        return;
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    if (width <= 0 || height <= 0)
        return;
    const win::HDC screen = win::GetDC(nullptr);
    m_saved = std::make_unique<win::CBitmap>();
    m_saved->Attach(win::CreateCompatibleBitmap(screen, width, height));
    {
        MemoryDC saved(screen, *m_saved);
        if (board->Background()) {
            MemoryDC background(screen, board->Background());
            win::BitBlt(saved, 0, 0, width, height, background, m_rect.left, m_rect.top, win::SRCCOPY);
        }
        for (const auto& picture : board->Pictures()) {
            win::CRect meet;
            // Picture positions become relative to the saved area: a picture at 120 over a sprite
            // at 100 is drawn at 20.
            if (meet.IntersectRect(picture->Rect(), m_rect))
                board->Game()->DrawPicture(picture->Current(), picture->Rect().left - m_rect.left,
                                           picture->Rect().top - m_rect.top, saved);
        }
    }
    win::ReleaseDC(nullptr, screen);
}

win::CRect CSprite::Place() const
{
    win::CRect place = m_rect;
    if (!m_stationary)
        place.OffsetRect(m_current.x - m_start.x, m_current.y - m_start.y);
    return place;
}

void CSprite::InvalidateOldPlace(CBoardWnd* board)
{
    const win::CRect old = Place();
    win::CRect inside;
    // An old place wholly inside the clip rectangle is left to the game.
    if (!m_clip.IsRectEmpty() && inside.IntersectRect(old, m_clip) && inside == old)
        return;
    // An old place only partly inside the clip rectangle is repainted whole.
    win::CRect window = old;
    window.OffsetRect(Origin(board));
    win::InvalidateRect(board->GetSafeHwnd(), &window, FALSE);
    // Paints at once; a paint left for later would wipe out the frame Step is about to draw.
    win::UpdateWindow(board->GetSafeHwnd());
}

void CSprite::Stop(bool notify, bool repaint)
{
    // A second call does nothing, so each start reports its end at most once.
    if (!m_started)
        return;
    m_stopped = true;
    if (m_cached && m_stage)
        m_stage->Cache().Release(m_stripId);
    m_cached = false;
    m_strip.reset();
    m_mask.reset();
    m_saved.reset();
    if (!m_stage)
        return;
    m_stage->List().Remove(this);
    CBoardWnd* board = m_stage->Board();
    if (repaint && UsableBoard(board)) {
        win::CRect window = Place();
        window.OffsetRect(Origin(board));
        win::InvalidateRect(board->GetSafeHwnd(), &window, FALSE);
    }
    m_started = false;
    // The bytes move to a local because they must outlive the sprite if the hook deletes it.
    std::vector<uint8_t> data = std::move(m_data);
    m_data.clear();
    // Last: the game may delete this sprite in its hook.
    if (notify && m_tag)
        m_stage->Game().OnAnimationDone(m_tag, data.data(), uint32_t(data.size()));
}

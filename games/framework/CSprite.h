#pragma once
// A frame strip played on the board window: frames stacked vertically in one bitmap resource,
// shown at one place or while moving in a straight line, optionally with black transparent, once,
// several times or forever. Sprites draw straight onto the window between its paints and have the
// board repaint the place they left.
//
// One engine for every game, with the strict rules: only rates 6 and 12 start, a moving sprite
// plays once, and a sprite that cannot go on (no room in the list, no board, window or context)
// ends with its end reported, since a game may wait for that end.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBoardWnd;
class CSpriteStage;

struct SpriteStart
{
    int stripId = 0;
    win::RECT rect{};       // the first frame's place on the board; its size is the frame size
    int stationary = 0;     // drawn over a saved copy of what lies under it
    int repeats = 0;        // 0 counts as 1; -1 forever
    int masked = 0;         // black pixels of the strip are transparent
    int rate = 12;          // 6: every second pass of the list; 12: every pass
    int endX = 0;
    int endY = 0;
    uint16_t tag = 0;       // nonzero: the game is told when the sprite ends on its own
    const uint8_t* data = nullptr;
    int length = 0;
    win::RECT clip{};       // not empty: only the part of the old place outside it is repainted
    int loopFrame = 0;
    int steps = 0;          // 0: one step per frame; above 0: that many steps of the first frame
};

class CSprite
{
public:
    static constexpr int kSlowRate = 6;
    static constexpr int kFastRate = 12;

    explicit CSprite(CBoardWnd* board);
    // Stops without telling the game or repainting.
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    void Start(const SpriteStart& record);
    // False when the sprite ended in this step (the game may have deleted it in its end hook).
    bool Step();
    void Stop(bool notify, bool repaint);
    bool IsActive() const { return m_started; }
    // Every frame of the strip has been drawn since the start: a sprite that repeats from a loop
    // frame has played its lead-in.
    bool HasShownEveryFrame() const { return m_shownEveryFrame; }
    win::POINT CurrentPosition() const { return m_current; }

private:
    void MakeMask();
    void SaveBackground(CBoardWnd* board);
    void Draw(CBoardWnd* board, win::HDC dc, int row);
    static win::CPoint Origin(const CBoardWnd* board);
    win::CRect Place() const;
    void InvalidateOldPlace(CBoardWnd* board);

    CSpriteStage* m_stage = nullptr;
    win::CRect m_rect;
    bool m_stationary = false;
    int m_rate = 0;
    bool m_toggle = false;
    std::shared_ptr<win::CBitmap> m_strip;
    std::shared_ptr<win::CBitmap> m_mask;
    std::unique_ptr<win::CBitmap> m_saved;
    int m_stepCount = 0;
    int m_step = 0;
    win::POINT m_start{};
    win::POINT m_current{};
    win::POINT m_end{};
    bool m_started = false;
    int m_repeats = 0;
    int m_loopFrame = 0;
    bool m_masked = false;
    uint16_t m_tag = 0;
    std::vector<uint8_t> m_data;
    win::CRect m_clip;
    bool m_stopped = true;
    int m_stripId = 0;
    bool m_cached = false;
    int m_stripWidth = 0;
    int m_stripHeight = 0;
    bool m_firstFrameOnly = false;
    bool m_shownEveryFrame = false;
};

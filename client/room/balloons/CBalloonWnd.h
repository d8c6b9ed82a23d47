#pragma once
// One chat balloon: the line's text in lines, and the gesture's animation beside it with its
// sound, shown beside its owner inside the anchor window. The manager steps its animation on
// every tick. A click with any button closes it. The window deletes itself when destroyed, after
// leaving the manager's lists.

#include "client/room/balloons/CBalloonBaseWnd.h"
#include "picture/CDib.h"

#include <string>

class CGesture;

class CBalloonWnd : public CBalloonBaseWnd
{
public:
    // Animation flags: the gesture's (loop, ping-pong, transparent colour, sound, sound once)
    // and the running state.
    static constexpr int kLoop = 1;
    static constexpr int kPingPong = 2;
    static constexpr int kTransparent = 4;
    static constexpr int kHasSound = 8;
    static constexpr int kSoundOnce = 16;
    static constexpr int kBackwards = 0x100;
    static constexpr int kStopped = 0x200;
    static constexpr int kSoundStarted = 0x400;
    static constexpr int kMinWidth = 31;
    // Space around the text.
    static constexpr int kTextMargin = 3;

    CBalloonWnd(CBalloonManager* manager, int fontSize);
    ~CBalloonWnd() override;

    using win::CWnd::Create;
    // A hidden child of the anchor, and the balloon font of the font size.
    win::BOOL Create(win::CWnd* anchor);
    // Takes the text (through the word filter while it is on) and the gesture, sizes the window
    // and places it on the wanted side of the owner, or on none (kNoSide) when no side is free.
    void SetContent(const win::RECT& anchorRect, const win::RECT& ownerRect, win::CWnd* owner,
                    const std::string& text, const CGesture* gesture, int wantedSide);
    // One tick of the animation: the next frame by the gesture's flags, and its sound when the
    // sound frame comes up.
    virtual void Animate();

    int fontSize;
    win::HFONT font = nullptr;
    std::string text; // with its line breaks
    bool hasText = false;
    bool hasAnimation = false;
    CDib picture;
    int frame = 0;
    int frameWidth = 0;
    int pictureHeight = 0;
    int pictureWidth = 0;
    int frameCount = 0;
    int animationFlags = 0;
    int loopStart = 0;
    int soundFrame = 0;

protected:
    void OnPaint() override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnMButtonDown(win::UINT flags, win::CPoint point) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    void TakeText(const std::string& line);
    void TakeGesture(const CGesture& gesture);
    void CheckSound();
    void PaintFrame(win::HDC dc);
};

#pragma once
// The window a balloon is built on: its size, background colour and the side of its owner it
// sits on, the placement beside the owner, and the black frame whose edge facing the owner leaves
// a gap where the owner's tail comes in.

#include "platform/framework/CWnd.h"

class CBalloonManager;

class CBalloonBaseWnd : public win::CWnd
{
public:
    // Sides.
    static constexpr int kAboveLeft = 0;
    static constexpr int kAboveRight = 1;
    static constexpr int kBelowLeft = 2;
    static constexpr int kBelowRight = 3;
    static constexpr int kNoSide = 9;
    // How far a balloon reaches over its owner's corner.
    static constexpr int kOverlapX = 20;
    static constexpr int kOverlapY = 7;
    // The frame's gap, counted from the edge's end on the owner's side.
    static constexpr int kGapNear = 8;
    static constexpr int kGapFar = 12;

    explicit CBalloonBaseWnd(CBalloonManager* manager) : m_manager(manager) {}

    void SetBackColor(win::COLORREF color) { backColor = color; }
    win::COLORREF GetBackColor() const { return backColor; }
    int GetSide() const { return side; }

    // The balloon's top-left corner on that side of the owner rectangle, screen coordinates.
    win::POINT PositionFor(int candidate, const win::RECT& ownerRect) const;

    win::BOOL framed = TRUE;
    int width = 0;
    int height = 0;
    win::COLORREF backColor = 0xFFFFFF;
    int side = kNoSide;

protected:
    // Chooses the side (the wanted one when its owner corner shows and the balloon fits in the
    // anchor, else the first that does, else the last whose corner shows, else none), moves the
    // window there on top of its siblings and shows it without activating it.
    void Place(const win::RECT& anchorRect, const win::RECT& ownerRect, win::CWnd* owner, int wanted);
    // The black frame with its gap; the edge on the owner's side is the bottom one above it.
    void DrawFrame(win::HDC dc) const;

    CBalloonManager* m_manager;

private:
    bool CornerShows(int candidate, const win::RECT& ownerRect, win::CWnd* owner) const;
    bool Fits(int candidate, const win::RECT& anchorRect, const win::RECT& ownerRect) const;
};

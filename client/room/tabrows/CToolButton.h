#pragma once
// One picture button of a toolbar row, with its four looks: hot (the pointer is over it, with
// the pressed picture over that while it is held down), normal, and disabled (the hot picture
// greyed when it has no picture of its own). A spacer (data bit kSpacer) has no pictures, draws
// nothing and only keeps its rectangle free for another window.

#include "client/room/tabrows/CTabItem.h"

#include <memory>

class CDib;
class CDragTabRow;

class CToolButton : public CTabItem
{
public:
    // Bits of the item's data.
    static constexpr win::LONG kSpacer = 1;
    static constexpr win::LONG kCommandAtPress = 2; // the command goes out when pressed

    CToolButton();
    ~CToolButton() override;

    void Draw(win::CDC* dc) override;
    win::BOOL UsesLinkCursor() const override;
    bool IsSpacer() const { return (data & kSpacer) != 0; }

    CDragTabRow* row = nullptr;
    std::unique_ptr<CDib> hotPicture;
    std::unique_ptr<CDib> pressedPicture;
    std::unique_ptr<CDib> disabledPicture;
    std::unique_ptr<CDib> normalPicture;
    win::BOOL enabled = TRUE;
    win::BOOL hot = FALSE;
    win::BOOL pressed = FALSE;
    win::UINT hotPictureId = 0;
    win::UINT pressedPictureId = 0;
    win::UINT disabledPictureId = 0;
    win::UINT normalPictureId = 0;
    win::BOOL linkCursor = FALSE;
};

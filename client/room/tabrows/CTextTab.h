#pragma once
// One labelled tab of a text tab row, with an optional picture of at most 16 x 16 pixels.
// Orientation 0: the tab stands on the page line below it; 1: it hangs from the line above.

#include "client/room/tabrows/CTabItem.h"

#include <memory>
#include <string>

class CDib;
class CZxTabRow;
class IRoomApp;

class CTextTab : public CTabItem
{
public:
    static constexpr int kPictureBox = 16;

    // The application, whose chat window's name bubble a hanging tab's tip stays above, outlives
    // the tab.
    explicit CTextTab(IRoomApp& app);
    ~CTextTab() override;

    // Below the tab, or above it by a name bubble's height for a tab that hangs from its line.
    void GetTipPoint(win::CPoint& point) const override;
    using CTabItem::Draw;
    virtual void Draw(win::CDC* dc, win::COLORREF normalColor, win::COLORREF activeColor,
                      win::COLORREF stripColor);

    CZxTabRow* row = nullptr;
    std::string label;
    std::unique_ptr<CDib> picture;
    int orientation = 0;
    int width = 0; // label width + 10, or + 26 with a picture
    int pictureWidth = 0;
    int pictureHeight = 0;
    int textInset = 3;
    win::BOOL active = FALSE;
    win::BOOL enabled = TRUE;        // a disabled tab takes no clicks, shows no picture and an embossed label
    win::BOOL greyed = FALSE;        // a greyed tab cannot be selected; its label is embossed
    win::BOOL attentionMode = FALSE; // the picture shows only while attention is set
    win::BOOL attention = FALSE;     // cleared whenever the tab becomes active

private:
    IRoomApp& m_app;
};

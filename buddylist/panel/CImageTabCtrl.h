#pragma once
// The panel's tab control: a platform tab control, subclassed, whose whole surface is painted
// here: a tiled background picture (or a background colour), a raised page, flat tabs outlined
// light grey and black, the selected one joined to the page, captions in 8-point Arial. A
// selection change switches the parent's page.

#include "platform/framework/CWnd.h"

class ITabPageSwitch
{
public:
    virtual ~ITabPageSwitch() = default;
    virtual void SwitchPage(int index) = 0;
};

class CImageTabCtrl : public win::CWnd
{
public:
    static constexpr win::COLORREF kOutlineLight = win::RGB(200, 200, 200);
    static constexpr win::COLORREF kOutlineDark = win::RGB(0, 0, 0);

    explicit CImageTabCtrl(ITabPageSwitch& pages);
    ~CImageTabCtrl() override;

    void SetBackColor(win::COLORREF color) { m_backColor = color; }
    void SetPageColor(win::COLORREF color) { m_pageColor = color; }
    void SetTextColor(win::COLORREF color) { m_textColor = color; }
    void SetTabColor(win::COLORREF color) { m_tabColor = color; }
    // Taken when the control is attached to its window; 0: none.
    void SetBitmapId(win::UINT id) { m_bitmapId = id; }
    // The colour of pixel (x, y) of a bitmap resource; 0 (colour unchanged) without the bitmap.
    int LoadBackColor(win::UINT bitmapId, int x, int y) { return LoadColor(m_backColor, bitmapId, x, y); }
    int LoadPageColor(win::UINT bitmapId, int x, int y) { return LoadColor(m_pageColor, bitmapId, x, y); }
    int LoadTabColor(win::UINT bitmapId, int x, int y) { return LoadColor(m_tabColor, bitmapId, x, y); }

    // The framework reflects only owner-drawn items to controls: the parent hands the tab
    // control's TCN_SELCHANGE here. Answers the notification's result, 0.
    win::LRESULT OnSelChange();

    void PreSubclassWindow() override;
    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;

private:
    static int LoadColor(win::COLORREF& color, win::UINT bitmapId, int x, int y);
    void PaintBackground(win::HDC dc, const win::RECT& client);

    ITabPageSwitch& m_pages;
    win::COLORREF m_backColor = 0;
    win::COLORREF m_pageColor = 0;
    win::COLORREF m_textColor = 0;
    win::COLORREF m_tabColor = 0;
    win::UINT m_bitmapId = 0;
    win::HBITMAP m_bitmap = nullptr;
    win::HFONT m_font = nullptr;
};

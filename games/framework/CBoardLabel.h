#pragma once
// A text drawn on the board over its pictures, in one of three fonts (styles 0-2; any other style
// writes with the font the context holds), with a transparent background.

#include "platform/framework/CObject.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/WinGdi.h"

#include <string>

class CBoardLabel : public win::CObject
{
public:
    CBoardLabel(int id, int left, int top, int right, int bottom, int style);

    void Draw(win::HDC dc, int xOffset, int yOffset) const;

    int GetId() const { return m_id; }
    const win::CRect& Rect() const { return m_rect; }
    const std::string& Text() const { return m_text; }
    win::COLORREF TextColor() const { return m_textColor; }
    void SetText(std::string text) { m_text = std::move(text); }
    void SetColors(win::COLORREF background, win::COLORREF text)
    {
        m_background = background;
        m_textColor = text;
    }

private:
    win::CRect m_rect;
    std::string m_text;
    int m_id;
    win::COLORREF m_background = win::RGB(255, 0, 0);
    win::COLORREF m_textColor = win::RGB(0, 0, 255);
    int m_style;
};

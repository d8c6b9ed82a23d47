#pragma once
// The emoticon palette: a small pop-up that shows the pictures of the emoticon set in a grid with
// the code of the picture under the pointer below them. A press on a picture types its code into
// the target edit control in place of its selection; the release hides the palette, which holds
// the mouse capture while it shows. F5 reads the set again.
//
// The set is read again before every opening from an input page; the owner creates the palette
// once and keeps it hidden when not in use.

#include "platform/framework/CWnd.h"
#include "widgets/CEmoticonEntry.h"

#include <string>
#include <vector>

class CEmoticonPalette : public win::CWnd
{
public:
    CEmoticonPalette();
    ~CEmoticonPalette() override;

    // Makes the hidden window once; 1 when it exists.
    int Create();
    using win::CWnd::Create;
    // Reads the set of the settings file with the palette's rules; 1 on success. On failure the
    // palette is not loaded and will not open.
    int LoadSettings(const std::string& settingsPath);
    // Opens at the anchor window (its bottom-right corner at the anchor's top-right one) to type
    // into the target; a window given replaces the one kept, none keeps it. 0, without opening,
    // when there is no anchor or set or window.
    int Show(win::HWND anchor, win::HWND target);
    // Keeps the anchor and the target for the next opening (none: forgets them), without opening.
    void SetWindows(win::HWND anchor, win::HWND target);
    // The code of the picture last pressed.
    int GetPressedCode(std::string& out) const;

    bool IsLoaded() const { return m_loaded; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int IconSize() const { return m_iconSize; }
    const win::RECT& GridRect() const { return m_gridRect; }
    const std::vector<CEmoticonEntry>& Entries() const { return m_entries; }
    int Hovered() const { return m_hovered; }
    int Pressed() const { return m_pressed; }
    win::HWND Target() const { return m_target; }
    bool IsTransparent() const { return m_transparent; }
    win::COLORREF TransparentColor() const { return m_transparentColor; }

    void OnPaint() override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;
    void OnKeyDown(win::UINT nChar, win::UINT nRepCnt, win::UINT nFlags) override;
    void OnClose() override;
    void OnActivateApp(win::BOOL bActive, win::DWORD dwThreadID) override;

private:
    void LayOut();
    void Hide();
    int EntryAt(win::POINT point) const;
    void TypeCode(const std::string& code);

    bool m_created = false;
    bool m_loaded = false;
    std::string m_stripPath;
    int m_iconSize = 0;
    std::string m_settingsPath;
    std::vector<CEmoticonEntry> m_entries;
    win::HWND m_anchor = nullptr;
    int m_columns = 0;
    int m_rows = 0;
    bool m_transparent = false;
    win::COLORREF m_transparentColor;
    win::RECT m_gridRect{};
    int m_hovered = -1;
    int m_pressed = -1;
    win::HFONT m_font = nullptr;
    win::HWND m_target = nullptr;
};

#pragma once
// What the two invitation dialogs share: modeless on the heap, deleted with their window; in
// kesto's palette window list while they exist; bitmap 169 stretched behind them; their painted
// texts in place of the template's hidden statics, over the hidden edit 1101 filled grey.

#include "picture/CDib.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "platform/gdi/WinGdi.h"

#include <string>

class CInvitationDlgBase : public win::CDialog
{
public:
    static constexpr win::UINT kBackground = 169;
    static constexpr int kGreyPanel = 1101;
    static constexpr win::COLORREF kGrey = win::RGB(192, 192, 192);

    explicit CInvitationDlgBase(win::UINT templateId);
    ~CInvitationDlgBase() override;

protected:
    void PostNcDestroy() override { delete this; }
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    win::BOOL OnQueryNewPalette() override;
    void OnPaletteChanged(win::CWnd* pFocusWnd) override;
    // The group box is drawn hollow, so the texts painted under it stay.
    win::HBRUSH OnCtlColor(win::CDC* pDC, win::CWnd* pWnd, win::UINT nCtlColor) override;

    // The rectangle of a hidden control, in client coordinates (empty when there is none).
    win::RECT ControlRect(int id) const;
    void FillGreyPanel(win::CDC& dc) const;
    // Text at the hidden static's top-left corner, black on a transparent background.
    void DrawAtStatic(win::CDC& dc, int id, const std::string& text, win::CFont& font) const;

    // Arial 15 pixels high: normal and bold.
    win::CFont m_normalFont;
    win::CFont m_boldFont;

private:
    CDib m_background;
};

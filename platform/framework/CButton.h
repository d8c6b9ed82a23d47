#pragma once
// The framework's push button: a window object over the controls' "Button" class. A dialog's
// item is bound to one with DDX_Control, a child made in code with Create. An owner-drawn button
// (BS_OWNERDRAW) draws itself in DrawItem: its parent hands the WM_DRAWITEM it gets for the
// button back to the button's object (CWnd::ReflectDrawItem).
//
//     class CRedButton : public CButton
//     {
//         void DrawItem(DRAWITEMSTRUCT* dis) override { ... draw into dis->hDC ... }
//     };
//     CRedButton ok;
//     ok.Create("OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 80, 28), this, IDOK);

#include "platform/framework/CWnd.h"

namespace win {

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)

public:
    CButton() = default;

    using CWnd::Create;

    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BM_GETSTATE / BM_SETSTATE: BST_PUSHED, BST_FOCUS and the check bits.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;

    // Draws an owner-drawn button; the base asks for an override.
    virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
    BOOL ReflectDrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
};

} // namespace win

#pragma once
// The tip panel: an owner-drawn white button with a black frame, the tip picture (bitmap 453) at
// its top left, a word-wrapped text from the string table below it and an optional second
// picture at its bottom left.

#include "platform/framework/CButton.h"

class IRoomApp;

class CPictureButton : public win::CButton
{
public:
    // The application, whose window list the button joins, outlives it.
    explicit CPictureButton(IRoomApp& app);
    ~CPictureButton() override;

    // Resource numbers, 0 for none; repaints without erasing.
    void SetState(int textId, int bottomPictureId);

    void DrawItem(win::DRAWITEMSTRUCT* dis) override;

    int textId = 0;
    int bottomPictureId = 0;

private:
    IRoomApp& m_app;
};

#pragma once
// An owner-drawn push button in the edition's look: the window text split at its first "@" into
// a left and a right text with an optional picture between them, all centred together on the
// fill colour, inside a classic 3-D border. Its object draws it (the framework hands the
// parent's WM_DRAWITEM back); clicks and focus are the standard button's.

#include "platform/framework/CButton.h"

#include <string>

class IWidgetHost;

class CSkinButton : public win::CButton
{
public:
    // The host, which outlives the control, serves it; without one, the host the process-wide
    // link answers with.
    explicit CSkinButton(IWidgetHost& host);
    CSkinButton();
    ~CSkinButton() override;

    // A disabled picture id of 0 takes the picture id.
    void SetBitmaps(int pictureId, int disabledPictureId, win::COLORREF fillColor, win::COLORREF edgeColor);
    // The picture is drawn only when asked and there is one.
    void ShowPicture(win::BOOL show);
    void SetFillColor(win::COLORREF color);
    void SetEdgeColor(win::COLORREF color);

    void DrawItem(win::DRAWITEMSTRUCT* dis) override;

    // The text before and after the first "@" (bytes: the separator is ASCII, so a UTF-8 text is
    // never cut inside a character).
    struct SplitText
    {
        std::string left, right;
    };
    static SplitText SplitAtSeparator(const std::string& text);

    int pictureId = 0;
    int disabledPictureId = 0;
    int showPicture = 0;
    win::COLORREF fillColor = 0;
    win::COLORREF edgeColor = 0;

private:
    IWidgetHost& m_host;

    void DrawFace(win::HDC dc, const win::RECT& item, bool pressed, bool disabled);
    void RepaintErasing();
};

#pragma once
// The gesture button of the chat input bar and the instant-message dialog: an owner-drawn button
// that shows the icon of the chosen gesture (bitmap 282 while none is chosen, bitmap 286 while
// disabled) and keeps the gesture's name, which it never draws.

#include "platform/framework/CButton.h"

#include <memory>
#include <string>

class CDib;
class IRoomApp;

class CDropButton : public win::CButton
{
public:
    // The application, whose window list the button joins, outlives it.
    explicit CDropButton(IRoomApp& app);
    ~CDropButton() override;

    // Loads the gesture's icon from its file in the folder; an empty name, or a file that does
    // not load, shows bitmap 282 and leaves the name empty.
    void SetPicture(const std::string& gestureName, const std::string& fileName, const std::string& folder);
    void GetText(std::string& out) const { out = text; }
    void SetBackColor(win::COLORREF color) { backColor = color; }

    void DrawItem(win::DRAWITEMSTRUCT* dis) override;

    std::string text;
    win::COLORREF backColor = 0;
    std::unique_ptr<CDib> picture;
    std::unique_ptr<CDib> disabledPicture;

private:
    IRoomApp& m_app;

    void DrawFace(win::HDC dc, const win::RECT& item, bool pressed, bool disabled);
};

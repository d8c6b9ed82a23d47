#pragma once
// The promotion window's two companions from the community features: the bordered pop-up that
// shows the promotion's text just below it, and the maker of a window region that gives the
// window the outline of its picture. The promotion window makes one bubble per promotion and one
// region maker when its broadcast asks for a shaped window. The chat window that shows the
// promotions is made with the companions; without them a promotion shows without its text and
// keeps its rectangle.

#include "platform/base/WinTypes.h"

#include <memory>
#include <string>

class CDib;

namespace win {
class CWnd;
} // namespace win

class IPromoNameBubble
{
public:
    // Destroys the bubble's window.
    virtual ~IPromoNameBubble() = default;

    // Makes the bubble's window; false when it could not be made.
    virtual bool Create() = 0;
    // Shows the text with the bubble's top-left corner at the screen point.
    virtual void ShowText(int x, int y, const std::string& text) = 0;
    // The bubble's window; null while it has none.
    virtual win::HWND GetSafeHwnd() = 0;
};

class IRegionMaker
{
public:
    // Leaves the window's region alone: the window owns it.
    virtual ~IRegionMaker() = default;

    // Sets the window's region to the picture's outline, or to its whole rectangle without one.
    virtual void Apply(const CDib* picture) = 0;
};

class IPromoCompanions
{
public:
    virtual ~IPromoCompanions() = default;

    // Null when there is none to make.
    virtual std::unique_ptr<IPromoNameBubble> MakeNameBubble() = 0;
    virtual std::unique_ptr<IRegionMaker> MakeRegionMaker(win::CWnd& window) = 0;
};

#pragma once
// What shows a page's loading outside the page frame: the chat window's level meter and banner.

class IPageLoadDisplay
{
public:
    virtual ~IPageLoadDisplay() = default;

    // How far the page has loaded, in percent: 0, and 100 or more, show an empty meter.
    virtual void ShowLoadPercent(int percent) = 0;
    // The banner's animation runs while a page loads and rests when it has.
    virtual void AnimateWhileLoading(bool on) = 0;
};

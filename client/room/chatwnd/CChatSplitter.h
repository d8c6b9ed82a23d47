#pragma once
// The chat window's outer splitter: the left column (page and chat) beside the people area. It
// keeps itself below the chat window's top bar, whatever the frame's layout gave it, and a drag
// of its bar never leaves the people area less than 165 pixels.

#include "platform/framework/CSplitterWnd.h"

class IWindowLayoutHost;

class CChatSplitter : public win::CSplitterWnd
{
public:
    static constexpr int kMinPeopleWidth = 165;

    // The chat window, which knows the top bar's height.
    explicit CChatSplitter(IWindowLayoutHost& host) : m_host(host) {}

    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;

private:
    IWindowLayoutHost& m_host;
};

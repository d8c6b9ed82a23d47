#pragma once
// The main frame's status bar: one pane with the frame's own text ("Disconnected", "Connecting
// to server...", "Connected", ...). The framework's idle prompt "Ready" and empty prompts never
// show: the frame's text stands in their place.

#include "platform/framework/CStatusBar.h"

#include <string>

class CFrameStatusBar : public win::CStatusBar
{
public:
    // The bar at the bottom of the frame, with one stretching pane showing text.
    bool CreateOn(win::CFrameWnd& frame, const std::string& text);
    void SetFrameText(const std::string& text);
    const std::string& FrameText() const { return m_text; }

    const win::MessageMap* GetMessageMap() const override;

private:
    win::LRESULT OnFrameSetText(win::WPARAM wParam, win::LPARAM lParam);

    std::string m_text;
};

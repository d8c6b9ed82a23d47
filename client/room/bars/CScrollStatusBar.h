#pragma once
// The status bar of the chat window and of the managers' frames: a framework status bar whose
// first pane shows a passing or a standing text, and can scroll a text from right to left. A
// passing text stays 11 seconds, then the standing text comes back; the frame's menu prompts
// and its idle prompt arrive as WM_SETTEXT, and the idle prompt never replaces the standing text.

#include "platform/framework/CStatusBar.h"

#include <string>

class IRoomApp;

class CScrollStatusBar : public win::CStatusBar
{
public:
    static constexpr win::UINT_PTR kTimerId = 100;
    static constexpr win::UINT kPassingTextTime = 11000;
    static constexpr win::UINT kScrollTickTime = 1;
    static constexpr int kScrollStep = 2;
    // A text the bar has always ignored.
    static constexpr const char* kIgnoredText = "bla";

    // The application, whose window list the bar joins and whose chat font it scrolls in, outlives
    // the bar.
    explicit CScrollStatusBar(IRoomApp& app) : m_app(app) {}
    ~CScrollStatusBar() override;

    using win::CWnd::Create;
    // The bar at the bottom of the parent, with one pane that stretches and has no id.
    win::BOOL Create(win::CWnd* parent);
    // The height of the bar's window; 0 without one.
    int GetHeight() const;
    // Shows the text in the first pane. A sticky text becomes the standing text; any other
    // passes after 11 seconds, the follow-up text (when there is one) standing after it.
    void SetText(const std::string& text, win::BOOL sticky, const std::string& followUp);
    void SetTextById(win::UINT stringId, win::BOOL sticky);
    using CStatusBar::SetPaneText;
    // Scrolls a (non-empty) text through the first pane in the colour, again and again; the
    // standing text is given up.
    void SetPaneText(const std::string& text, win::COLORREF color);

    std::string paneText;     // what the first pane shows now
    std::string standingText; // what it falls back to
    win::UINT_PTR timerId = 0;
    win::BOOL scrolling = FALSE;
    std::string scrollText;
    int scrollWidth = 0;  // measured with the chat font
    int scrollOffset = 0; // how far the text has come in from the pane's right edge
    win::COLORREF scrollColor = 0;

    void OnUpdateCmdUI(win::CFrameWnd* target, win::BOOL disableIfNoHandler) override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    win::LRESULT OnSetTextMessage(win::WPARAM wParam, win::LPARAM lParam);
    void OnTimer(win::UINT_PTR id) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    IRoomApp& m_app;

    void StopScrolling();
    void KillBarTimer();
    // The first pane's inside, where the scrolling text runs.
    win::CRect ScrollArea() const;
    void DrawScrollText();
};

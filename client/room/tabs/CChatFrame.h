#pragma once
// The pane of the chat window below the browser pane, made by the chat window as a splitter pane;
// the chat tab host lives in it. It paints the application's background picture and has the tab host lay
// its pages out again whenever it is sized. Its painting leaves its children alone: the tab host
// may have painted before it.
//
// Like every frame window it deletes itself when its window is destroyed.

#include "platform/framework/CFrameWnd.h"

// What the pane holds: the tab host, which lays its row and pages out in the pane's client area.
class IChatFrameContent
{
public:
    virtual ~IChatFrameContent() = default;
    virtual void Layout() = 0;
};

class IRoomApp;

class CChatFrame : public win::CFrameWnd
{
    DECLARE_DYNAMIC(CChatFrame)

public:
    // In the application's window list for its whole life, so a palette change redraws it; the
    // application outlives the pane.
    explicit CChatFrame(IRoomApp& app);
    ~CChatFrame() override;

    // The tab host once it exists; null again before it goes.
    void SetContent(IChatFrameContent* content) { m_content = content; }

protected:
    win::BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnPaint() override;

private:
    IRoomApp& m_app;
    IChatFrameContent* m_content = nullptr;
};

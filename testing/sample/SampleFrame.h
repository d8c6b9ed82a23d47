#pragma once
// The sample's main window: a status bar with the message pane and one indicator, and a static
// splitter of one row and two columns whose left column holds a second splitter of two rows.

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSplitterWnd.h"
#include "platform/framework/CStatusBar.h"

class CSampleFrame : public win::CFrameWnd
{
public:
    win::CStatusBar m_statusBar;
    win::CSplitterWnd m_outer;
    win::CSplitterWnd m_inner;

    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnWhichPane();
    void OnUpdateIndicator(win::CCmdUI* pCmdUI);
};

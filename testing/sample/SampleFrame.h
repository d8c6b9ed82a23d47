#pragma once
// The sample's main window: a status bar with the message pane and one indicator, and a static
// splitter of one row and two columns whose left column holds a second splitter of two rows.

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSplitterWnd.h"
#include "platform/framework/CStatusBar.h"

#include <string>

class CSampleFrame : public win::CFrameWnd
{
public:
    win::CStatusBar m_statusBar;
    win::CSplitterWnd m_outer;
    win::CSplitterWnd m_inner;

    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;
    const win::MessageMap* GetMessageMap() const override;

    // What the settings dialog and the preferences sheet last took.
    std::string m_name = "Sample";
    int m_lines = 20;
    int m_awayMinutes = 15;

protected:
    void OnWhichPane();
    void OnSettings();
    void OnPreferences();
    void OnUpdateIndicator(win::CCmdUI* pCmdUI);
};

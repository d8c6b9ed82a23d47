#pragma once
// The people area on the right of the chat window, until the people manager is built: an empty
// frame with the manager's own tool bar (shown in an auditorium and while a game page is active)
// that notes what it is asked to do.
//
// Like every frame window it deletes itself when its window is destroyed.

#include "client/room/CDragTabRow.h"
#include "platform/framework/CFrameWnd.h"

#include <string>
#include <vector>

class CPplManager : public win::CFrameWnd
{
    DECLARE_DYNCREATE(CPplManager)

public:
    CPplManager() = default;

    // Shows or hides the manager's own tool bar.
    void ShowToolBar(bool show);
    // The tool bar (null before the frame is created).
    CDragTabRow* GetToolBar() { return m_toolBar.m_hWnd ? &m_toolBar : nullptr; }
    // Fills the people list again (1: from the place as it is now).
    void Rebuild(int flag);

    std::vector<bool> toolBarCalls;
    std::vector<int> rebuilds;
    // Where a watcher notes the order of the calls ("ShowToolBar 1", "Rebuild 1"); may be null.
    std::vector<std::string>* callLog = nullptr;

protected:
    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;

private:
    void Note(const std::string& call);

    CDragTabRow m_toolBar;
};

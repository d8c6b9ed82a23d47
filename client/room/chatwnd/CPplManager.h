#pragma once
// The people area on the right of the chat window, until the people manager is built: an empty
// frame with the manager's own tool bar (shown in an auditorium and while a game page is active)
// that notes what it is asked to do. Like the real one it holds the application's gesture and
// emoticon palettes, which the chat input pages and the instant-message dialogs reach through it.
//
// Like every frame window it deletes itself when its window is destroyed.

#include "client/room/tabrows/CDragTabRow.h"
#include "platform/framework/CFrameWnd.h"

#include <memory>
#include <string>
#include <vector>

class CEmoticonPalette;
class CGesturePalette;

class CPplManager : public win::CFrameWnd
{
    DECLARE_DYNCREATE(CPplManager)

public:
    CPplManager();
    ~CPplManager() override;

    // Shows or hides the manager's own tool bar.
    void ShowToolBar(bool show);
    // The tool bar (null before the frame is created).
    CDragTabRow* GetToolBar() { return m_toolBar.m_hWnd ? &m_toolBar : nullptr; }
    // Fills the people list again (1: from the place as it is now).
    void Rebuild(int flag);

    // ---- The application's palettes ----
    // Makes both palettes' hidden windows: the emoticon set from its settings file, the gesture
    // list from the folder, and the emoticon palette as the gesture palette's companion.
    void CreatePalettes(const std::string& emoticonPath, const std::string& gestureFolder);
    // Null before CreatePalettes.
    CGesturePalette* GetGesturePalette() const { return m_gestures.get(); }
    CEmoticonPalette* GetEmoticonPalette() const { return m_emoticons.get(); }

    std::vector<bool> toolBarCalls;
    std::vector<int> rebuilds;
    // Where a watcher notes the order of the calls ("ShowToolBar 1", "Rebuild 1"); may be null.
    std::vector<std::string>* callLog = nullptr;

protected:
    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;

private:
    void Note(const std::string& call);

    CDragTabRow m_toolBar;
    // The gesture palette goes first: it points at its companion.
    std::unique_ptr<CEmoticonPalette> m_emoticons;
    std::unique_ptr<CGesturePalette> m_gestures;
};

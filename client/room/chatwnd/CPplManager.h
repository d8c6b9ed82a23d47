#pragma once
// The people area on the right of the chat window: a frame holding the people page, with the
// manager's own tool bar above it in auditorium and game rooms. The place's events that concern
// the people list arrive here and go on to the page; without a page (the chat window's site made
// none) they are dropped. It also holds the application's gesture and emoticon palettes, which
// the chat input pages and the instant-message dialogs reach through it.
//
// Like every frame window it deletes itself when its window is destroyed.

#include "client/room/chatwnd/IPeoplePane.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "platform/framework/CFrameWnd.h"

#include <cstdint>
#include <memory>
#include <string>

class CEmoticonPalette;
class CGesturePalette;
class IRoomApp;
class ZxElement;
class ZxElementData;

class CPplManager : public win::CFrameWnd
{
    DECLARE_DYNAMIC(CPplManager)

public:
    // The page's size when there is none to measure.
    static constexpr int kDefaultWidth = 200, kDefaultHeight = 500;

    // The application, whose window list the tool bar joins, outlives the manager.
    explicit CPplManager(IRoomApp& app);
    ~CPplManager() override;

    // Makes or deletes the manager's own tool bar (the edition's tool bar 1).
    void ShowToolBar(bool show);
    // Null while the bar is not shown.
    CDragTabRow* GetToolBar() { return m_toolBar.get(); }
    // Null when the chat window's site made no page.
    IPeoplePane* GetPeoplePage() { return m_page.get(); }

    // ---- the place's events, forwarded to the page ----
    void UpdateMember(ZxElement& element);
    // A member founded a group.
    void RefreshMember(ZxElement& element);
    void RemoveEntry(ZxElement& element);
    // 1: filled again from the place as it is now.
    void Rebuild(int refill);
    // False without a page.
    bool IsAllowedToChat(uint32_t memberId);
    void RedrawMyRow();
    void ShowMenuFor(const ZxElementData& data, bool described, int x, int y);
    void OnElementData(uint32_t kind, const ZxElementData& data);
    void Redraw();
    void OnMemberEntered(ZxElement& element);
    void OnMemberLeft(ZxElement& element);
    // The frame has no status line to show the state in.
    void ShowConnectionState(int /*state*/) {}

    // ---- The application's palettes ----
    // Makes both palettes' hidden windows: the emoticon set from its settings file, the gesture
    // list from the folder, and the emoticon palette as the gesture palette's companion.
    void CreatePalettes(const std::string& emoticonPath, const std::string& gestureFolder);
    // Null before CreatePalettes.
    CGesturePalette* GetGesturePalette() const { return m_gestures.get(); }
    CEmoticonPalette* GetEmoticonPalette() const { return m_emoticons.get(); }

    bool IsMinimized() const { return m_minimized; }

    int OnCreate(win::LPCREATESTRUCT lpcs) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnDestroy() override;
    win::BOOL OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* handlerInfo) override;

private:
    IRoomApp& m_app;

    // The page under the bar, at least as tall as the bar.
    void LayOut(int cx, int cy);
    void LayOutNow();
    // The frame's size for the page and the bar, kept where it is.
    void SizeToContents();

    std::unique_ptr<IPeoplePane> m_page;
    std::unique_ptr<CDragTabRow> m_toolBar;
    // The gesture palette goes first: it points at its companion.
    std::unique_ptr<CEmoticonPalette> m_emoticons;
    std::unique_ptr<CGesturePalette> m_gestures;
    bool m_minimized = false;
    std::string m_savedCaption;
};

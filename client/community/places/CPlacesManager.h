#pragma once
// The places manager "Quick Directory": a frame owned by the chat window with the banner, the
// places tabs and a status bar that scrolls a welcome text or shows the chosen place's address.
// It asks for the places when it opens, hands the answers to its tabs and hosts the Find dialog
// that searches the tab shown.
//
// Like every frame window it deletes itself when its window is destroyed (and when Create fails).

#include "client/community/places/CPlacesBanner.h"
#include "client/community/places/CPlacesTabRow.h"
#include "client/community/places/IPlacesListOwner.h"
#include "platform/framework/CFrameWnd.h"

#include <memory>

class CFindDlg;
class CScrollStatusBar;

class CPlacesManager : public win::CFrameWnd, public IPlacesListOwner
{
public:
    static constexpr win::UINT kIcon = 128;
    static constexpr win::DWORD kFrameStyle = 0x00CE0000;

    // favourites may be null; each outlives the manager.
    CPlacesManager(IPlacesSite& site, IAppState& app, IRoomApp& roomApp, CPlacesHistory* favourites);
    ~CPlacesManager() override;

    // 1 with the window made; 0 when the frame could not be made (the object is then gone).
    int Create(PlacesKind kind);
    void SetTabKind(PlacesKind kind);
    void ShowPlaces(uint32_t start, uint32_t unused, bool paged, const TmblList& places, uint32_t total,
                    uint32_t people1, uint32_t people2);
    void UpdateStatusText();
    void RequestAll();

    // ---- IPlacesListOwner ----
    void SetStatus(const std::string& text, bool sticky) override;
    bool IsRowTextShown() override { return m_rowTextShown; }
    void OnSearch() override;
    void HideAndClose() override;

    CPlacesTabRow* TabRow() { return m_tabRow.get(); }
    CPlacesBanner& Banner() { return m_banner; }
    CScrollStatusBar* StatusBar() { return m_statusBar.get(); }
    CFindDlg* FindDialog() { return m_findDialog.get(); }
    PlacesKind Kind() const { return m_kind; }

protected:
    win::BOOL OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    void RecalcSize();

    IPlacesSite& m_site;
    IAppState& m_app;
    IRoomApp& m_roomApp;
    CPlacesHistory* m_favourites;
    std::unique_ptr<CPlacesTabRow> m_tabRow;
    CPlacesBanner m_banner;
    std::unique_ptr<CScrollStatusBar> m_statusBar;
    std::unique_ptr<CFindDlg> m_findDialog;
    PlacesKind m_kind = PlacesKind::Cool;
    bool m_rowTextShown = false;
};

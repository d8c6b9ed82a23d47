#pragma once
// A places list (dialog 108): one tab of the places manager, of one kind (PlacesKinds.h), over
// the model the manager's tabs share. It shows its rows in a CPlacesListWnd with Go, Search and
// Make (Delete in the favourites), Prev and Next for All Places, and a strip under the list that
// tells which rows are on view. Its states: 0 ready, 1 waiting for an answer, 2 unavailable (not
// signed on, or no rows).
//
//     CPlacesListDlg dialog(model, PlacesKind::Cool, site, manager);
//     dialog.Create(&frame);
//     dialog.MoveTo(5, 40, 400, 300);

#include "client/community/places/CPlacesListWnd.h"
#include "client/community/places/PlaceRow.h"
#include "client/community/places/PlacesKinds.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"

#include <memory>
#include <string>
#include <vector>

class CPlacesModel;
class CSkinButton;
class CSkinButtonWnd;
class IAppState;
class IPlacesListOwner;
class IRoomApp;
class IPlacesSite;

class CPlacesListDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 108;
    static constexpr int kListId = 1016, kGoId = 1021, kSearchId = 1123, kMakeId = 1124;
    static constexpr int kPrevId = 1186, kNextId = 1187;
    enum State
    {
        kReady = 0,
        kWaiting = 1,
        kUnavailable = 2,
    };

    CPlacesListDlg(CPlacesModel& model, PlacesKind kind, IPlacesSite& site, IAppState& app, IRoomApp& roomApp,
                   IPlacesListOwner& owner);
    ~CPlacesListDlg() override;

    using win::CDialog::Create;
    win::BOOL Create(win::CWnd* parent);

    PlacesKind Kind() const { return m_kind; }
    State GetState() const { return m_state; }
    CPlacesListWnd& List() { return m_list; }
    // The row the list shows at the index; null outside the rows.
    const PlaceRow* RowAt(int index) const;

    // The dialog's tab has just been selected.
    virtual void Populate();
    // Rebuilds the rows from the kind's source.
    void Fill();
    // After a paged answer: the rows' counts changed.
    void Refresh();
    void SetState(State state);
    win::CSize GetMinSize();
    void MoveTo(int x, int y, int width, int height);
    void FindNext(bool matchCase, const std::string& text);
    // Asks the server for places from the start index (100 a page in All Places).
    void Request(uint32_t start);

    // ---- the buttons and the list ----
    void OnGo();
    void OnMake();
    void OnPrev();
    void OnNext();
    // The list selected the row: its address (and the full mark) stands in the status bar.
    void OnRowSelected(int index);
    void ShowNoRooms();

protected:
    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    win::BOOL OnSetCursor(win::CWnd* wnd, win::UINT hitTest, win::UINT message) override;
    void OnShowWindow(win::BOOL show, win::UINT status) override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    void OnDestroy() override;

private:
    void EnableControls(bool enable);
    void AddRow(const PlaceRow& row);
    void DrawStrip(win::HDC dc, const win::CRect& client);
    void RepaintStrip();
    std::string String(unsigned id) const;

    CPlacesModel& m_model;
    const PlacesKind m_kind;
    IPlacesSite& m_site;
    IAppState& m_app;
    IRoomApp& m_roomApp;
    IPlacesListOwner& m_owner;
    State m_state = kReady;
    CPlacesListWnd m_list{*this};
    // The rows the list points at, stable while the list shows them.
    std::vector<std::unique_ptr<PlaceRow>> m_rows;
    std::unique_ptr<CSkinButton> m_go, m_search, m_make;
    std::unique_ptr<CSkinButtonWnd> m_prev, m_next;
    win::CRect m_placement;
    win::CRect m_strip;
    bool m_shown = false;
    win::HFONT m_font = nullptr;
    win::HCURSOR m_arrow = nullptr;
    win::HCURSOR m_wait = nullptr;
};

#pragma once
// The places manager's row of text tabs, one places list per tab (the tab's command is its kind),
// over the model the lists share. A click on a tab shows its list at once.

#include "client/community/places/CPlacesListDlg.h"
#include "client/community/places/CPlacesModel.h"
#include "client/room/tabrows/CZxTabRow.h"
#include "platform/framework/CFont.h"

#include <memory>
#include <vector>

class CPlacesTabRow : public CZxTabRow
{
public:
    static constexpr int kMargin = 5;
    static constexpr win::UINT kBackgroundBitmap = 454;

    CPlacesTabRow(CPlacesHistory* favourites, IPlacesSite& site, IAppState& app, IRoomApp& roomApp,
                  IPlacesListOwner& owner);
    ~CPlacesTabRow() override;

    using CZxTabRow::Create;
    // The row and its lists in the frame, the first kind's list shown; false without a row window.
    bool Create(win::CWnd* frame, PlacesKind first);
    CPlacesListDlg* FindDialog(PlacesKind kind) const;
    CPlacesListDlg* CurrentDialog() const { return m_current; }
    void ShowTab(PlacesKind kind);
    // A places answer to the model, then to the lists it concerns.
    void DeliverResults(uint32_t start, uint32_t unused, bool paged, const TmblList& places, uint32_t total,
                        uint32_t people1, uint32_t people2);
    // Every list waits; then the other list and the first page of All Places are asked for.
    void RequestAll();
    void FindNext(bool matchCase, const std::string& text);
    win::CSize GetMinSize();
    // The current list's window rectangle (screen) with the row's height below it.
    win::CRect GetPageRect();
    void MoveTo(int x, int y, int width, int height);
    CPlacesModel& Model() { return m_model; }

    int OnTabClicked(win::UINT commandId) override;

private:
    void AddPlacesTab(win::CWnd* frame, PlacesKind kind, win::UINT label, win::UINT picture);

    CPlacesModel m_model;
    IPlacesSite& m_site;
    IAppState& m_app;
    IPlacesListOwner& m_owner;
    std::vector<std::unique_ptr<CPlacesListDlg>> m_dialogs;
    CPlacesListDlg* m_current = nullptr;
    // The row keeps a pointer to its font: a permanent object of the row's lifetime.
    win::CFont m_font;
};

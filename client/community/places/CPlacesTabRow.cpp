/*
 * Builds one list window per tab over a single shared model and keeps track of the one on show.
 * RequestAll starts a cycle by setting the lists to waiting and asking for both kinds of answer;
 * DeliverResults ends it by storing an answer in the model and then updating the lists that draw
 * on it. A tab's command id is its PlacesKind as a number, so a click converts straight back to a
 * kind. Create has to run first, since it makes the lists the other methods work on.
 */
#include "client/community/places/CPlacesTabRow.h"

#include "client/community/places/IPlacesSite.h"
#include "client/community/places/PlacesStrings.h"
#include "widgets/ListFont.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "resources/ZxRes.h"

namespace {

constexpr uint32_t kNormalTabColour = 10, kActiveTabColour = 9, kStripColour = 10;
constexpr win::UINT kFavouritesTabPicture = 299;
// The places tabs show neither tooltips nor status-bar prompts.
constexpr int kTipAndPromptStyles = 4 | 8;

} // namespace

CPlacesTabRow::CPlacesTabRow(CPlacesHistory* favourites, IPlacesSite& site, IAppState& app, IRoomApp& roomApp,
                             IPlacesListOwner& owner)
    : CZxTabRow(roomApp), m_model(favourites), m_site(site), m_app(app), m_owner(owner)
{
}

CPlacesTabRow::~CPlacesTabRow()
{
    // The lists go while the model they share is still alive, and m_current is cleared first so
    // that it never points at a destroyed list.
    m_current = nullptr;
    m_dialogs.clear();
    if (m_hWnd)
        DestroyWindow();
}

bool CPlacesTabRow::Create(win::CWnd* frame, PlacesKind first)
{
    if (!CZxTabRow::Create(frame, 0, kBackgroundBitmap))
        return false;
    SetColors(::GetColor(kNormalTabColour), ::GetColor(kActiveTabColour), ::GetColor(kStripColour));
    win::CClientDC dc(this);
    m_font.Attach(CreateListFont(dc.GetSafeHdc()));
    OnSetFont(&m_font);
    rowStyle &= ~kTipAndPromptStyles;
    AddPlacesTab(frame, PlacesKind::Cool, kCoolPlacesTab, 0);
    // Without this tab there is no All Places list, and FindDialog returns null for that kind.
    if (m_site.HasAllPlacesTab())
        AddPlacesTab(frame, PlacesKind::All, kAllPlacesTab, 0);
    AddPlacesTab(frame, PlacesKind::Events, kSpecialEventsTab, 0);
    AddPlacesTab(frame, PlacesKind::Favourites, kFavouritesTab, kFavouritesTabPicture);
    ShowTab(first);
    return true;
}

void CPlacesTabRow::AddPlacesTab(win::CWnd* frame, PlacesKind kind, win::UINT label, win::UINT picture)
{
    auto dialog = std::make_unique<CPlacesListDlg>(m_model, kind, m_site, m_app, app, m_owner);
    dialog->Create(frame);
    AddTab(win::UINT(kind), label, picture);
    // The list is kept even if its window could not be made, so later code tests m_hWnd before
    // using the window.
    m_dialogs.push_back(std::move(dialog));
}

CPlacesListDlg* CPlacesTabRow::FindDialog(PlacesKind kind) const
{
    for (const auto& dialog : m_dialogs)
        if (dialog->Kind() == kind)
            return dialog.get();
    return nullptr;
}

void CPlacesTabRow::ShowTab(PlacesKind kind)
{
    SelectTab(win::UINT(kind));
    CPlacesListDlg* dialog = FindDialog(kind);
    if (!dialog)
        return;
    // The list is filled before it appears, and the old one is hidden only afterwards, so the
    // frame does not show a gap between them.
    dialog->Populate();
    if (dialog->m_hWnd)
        dialog->ShowWindow(win::SW_SHOW);
    // A click on the tab already shown must not hide the list that was just shown again.
    if (m_current && m_current != dialog && m_current->m_hWnd)
        m_current->ShowWindow(win::SW_HIDE);
    m_current = dialog;
}

int CPlacesTabRow::OnTabClicked(win::UINT commandId)
{
    // Ids 0 to 3 are kinds; a larger id changes nothing.
    if (commandId < unsigned(kPlacesKinds))
        ShowTab(PlacesKind(commandId));
    return 1;
}

void CPlacesTabRow::DeliverResults(uint32_t start, uint32_t unused, bool paged, const TmblList& places,
                                   uint32_t total, uint32_t people1, uint32_t people2)
{
    if (paged)
        m_model.SetPaged(start, unused, paged, places, total, people1, people2);
    else
        m_model.SetOther(start, unused, false, places, total, people1, people2);
    for (const auto& dialog : m_dialogs) {
        const PlacesKind kind = dialog->Kind();
        // A paged answer also changes the favourites' people counts, so their list is refreshed
        // although the answer brings it no rows.
        if (paged && kind == PlacesKind::Favourites)
            dialog->Refresh();
        else if (paged && kind == PlacesKind::All)
            dialog->Fill();
        else if (!paged && (kind == PlacesKind::Cool || kind == PlacesKind::Events))
            dialog->Fill();
    }
}

void CPlacesTabRow::RequestAll()
{
    // Waiting is set before the requests go out, so it cannot overwrite the state an answer leaves
    // behind.
    for (const auto& dialog : m_dialogs)
        dialog->SetState(CPlacesListDlg::kWaiting);
    const bool other = m_site.RequestPlaces(0, 0, false);
    const bool paged = m_site.RequestPlaces(0, CPlacesModel::kPageSize, true);
    // A refused request brings no answer: its lists say so at once rather than wait.
    for (const auto& dialog : m_dialogs) {
        const bool asked = dialog->Kind() == PlacesKind::All ? paged : other;
        if (!asked)
            dialog->SetState(CPlacesListDlg::kUnavailable);
    }
}

void CPlacesTabRow::FindNext(bool matchCase, const std::string& text)
{
    if (m_current)
        m_current->FindNext(matchCase, text);
}

win::CSize CPlacesTabRow::GetMinSize()
{
    if (!m_current || !m_current->m_hWnd)
        return win::CSize(0, 0);
    const win::CSize size = m_current->GetMinSize();
    // The margin counts on both sides: a list of 200 by 100 gives 210 by 110.
    return win::CSize(size.cx + 2 * kMargin, size.cy + 2 * kMargin);
}

win::CRect CPlacesTabRow::GetPageRect()
{
    if (!m_hWnd || !m_current || !m_current->m_hWnd)
        return win::CRect();
    win::CRect rect;
    m_current->GetWindowRect(&rect);
    rect.bottom += GetRowHeight();
    return rect;
}

void CPlacesTabRow::MoveTo(int x, int y, int width, int height)
{
    const int m = kMargin, rh = GetRowHeight();
    // The row starts one pixel left of the lists: for x 0 and width 300 it spans 4 to 294, the
    // lists 5 to 295.
    if (m_hWnd)
        SetWindowPos(nullptr, x + m - 1, y + m, width - 2 * m, rh, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Hidden lists are moved too, so switching tabs needs no new layout. With height 200 and a row
    // height of 20, a list starts at y + 25 and is 170 high.
    for (const auto& dialog : m_dialogs)
        if (dialog->m_hWnd)
            dialog->MoveTo(x + m, y + rh + m, width - 2 * m, height - 2 * m - rh);
}

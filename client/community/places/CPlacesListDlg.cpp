/*
 * Shows one kind of places list with its buttons, page arrows and a strip of text between the
 * arrows. Rows are copied from the model into m_rows, and the list control holds pointers to them,
 * so the control is emptied before the rows are freed. SetState decides what can be used: a
 * request puts the dialog into waiting, and Fill, Refresh or Populate work the state out again.
 * Clicks arrive in OnCommand and go to the site, the model or the owner. The strip is painted as
 * part of erasing the background.
 */
#include "client/community/places/CPlacesListDlg.h"

#include "client/community/places/CPlaceEntry.h"
#include "client/community/places/CPlacesHistory.h"
#include "client/community/places/CPlacesModel.h"
#include "client/community/places/IPlacesListOwner.h"
#include "client/community/places/IPlacesSite.h"
#include "client/community/places/PlaceValues.h"
#include "client/community/places/PlacesStrings.h"
#include "client/core/settings/IAppState.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/roomapp/IRoomApp.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/CSkinButton.h"
#include "widgets/CSkinButtonWnd.h"
#include "widgets/ListFont.h"

#include <algorithm>

namespace {

constexpr uint32_t kFaceColour = 9;
constexpr uint32_t kEtchColour = 10;
constexpr int kPageButtonWidth = 16, kPageButtonHeight = 15;
constexpr win::WORD kPrevPicture = 439, kPrevPressedPicture = 470;
constexpr win::WORD kNextPicture = 469, kNextPressedPicture = 449;
// The Make button's picture; its disabled picture is not in the edition.
constexpr int kMakePicture = 299, kMakeDisabledPicture = 300;

} // namespace

CPlacesListDlg::CPlacesListDlg(CPlacesModel& model, PlacesKind kind, IPlacesSite& site, IAppState& app,
                               IRoomApp& roomApp, IPlacesListOwner& owner)
    : m_model(model), m_kind(kind), m_site(site), m_app(app), m_roomApp(roomApp), m_owner(owner)
{
    m_roomApp.AddWindow(this);
}

CPlacesListDlg::~CPlacesListDlg()
{
    // Destroying the window here lets OnDestroy below still run; from the base destructor this
    // class's override would no longer be reached.
    if (m_hWnd)
        DestroyWindow();
    m_roomApp.RemoveWindow(this);
}

win::BOOL CPlacesListDlg::Create(win::CWnd* parent)
{
    return win::CDialog::Create(kTemplate, parent);
}

std::string CPlacesListDlg::String(unsigned id) const
{
    return m_roomApp.Edition().LoadString(id);
}

// Null when the list has no data at the index. OnGo and OnMake pass the selected index unchecked
// and rely on this.
const PlaceRow* CPlacesListDlg::RowAt(int index) const
{
    void* data = m_list.GetItem(index);
    return data ? &CPlacesListWnd::RowOf(data) : nullptr;
}

win::BOOL CPlacesListDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    m_list.Create(this, kListId);
    m_list.AddColumn(PlacesKinds::kCountColumn, String(kPlacesInColumn), TRUE);
    m_list.AddColumn(PlacesKinds::kPlaceColumn, String(kPlacesPlaceColumn), FALSE);

    // The template's controls only hold the place: they are hidden, and skinned buttons with the
    // same ids are made instead. These stay hidden until EnableControls knows whether there is a
    // page to turn to.
    for (auto [button, id, normal, pressed] :
         {std::tuple{&m_prev, kPrevId, kPrevPicture, kPrevPressedPicture},
          std::tuple{&m_next, kNextId, kNextPicture, kNextPressedPicture}}) {
        if (win::CWnd* placeholder = GetDlgItem(id))
            placeholder->ShowWindow(win::SW_HIDE);
        *button = std::make_unique<CSkinButtonWnd>(m_roomApp);
        (*button)->Create(this, 0, 0, kPageButtonWidth, kPageButtonHeight, win::UINT(id), FALSE, FALSE);
        (*button)->commandId = win::UINT(id);
        (*button)->SetBitmapIds(normal, pressed, 0, 0);
        (*button)->ShowWindow(win::SW_HIDE);
    }

    const win::COLORREF face = ::GetColor(kFaceColour);
    win::CClientDC dc(this);
    // The font is made before the buttons receive it below. It belongs to the dialog, is also used
    // by DrawStrip, and lives until OnDestroy.
    m_font = CreateListFont(dc.GetSafeHdc());
    for (auto [button, id] : {std::pair{&m_go, kGoId}, std::pair{&m_search, kSearchId}, std::pair{&m_make, kMakeId}}) {
        *button = std::make_unique<CSkinButton>(m_roomApp);
        // These buttons come from the template and are taken over in place, so they keep its size,
        // which MoveTo later reads.
        if (win::HWND h = win::GetDlgItem(m_hWnd, id))
            (*button)->SubclassWindow(h);
        // One button serves two purposes: it deletes in the favourites list and makes a favourite
        // in the others, as OnMake does.
        if (id == kMakeId) {
            (*button)->SetWindowText(
                String(m_kind == PlacesKind::Favourites ? kPlacesDeleteButton : kPlacesMakeButton).c_str());
            (*button)->SetBitmaps(kMakePicture, kMakeDisabledPicture, face, face);
            (*button)->ShowPicture(TRUE);
        } else {
            (*button)->SetBitmaps(0, 0, face, face);
        }
        (*button)->SendMessage(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(m_font), TRUE);
    }
    m_arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
    m_wait = win::LoadCursor(nullptr, win::IDC_WAIT);
    // Only the favourites are filled at once; the other kinds stay empty until Fill is called.
    if (m_kind == PlacesKind::Favourites)
        Fill();
    return TRUE;
}

void CPlacesListDlg::OnDestroy()
{
    // The items point into m_rows, so they go first.
    m_list.DeleteAllItems(FALSE);
    m_rows.clear();
    if (m_list.m_hWnd)
        m_list.DestroyWindow();
    for (auto* button : {&m_prev, &m_next})
        if (*button && (*button)->m_hWnd)
            (*button)->DestroyWindow();
    win::CDialog::OnDestroy();
    if (m_font) {
        win::DeleteObject(m_font);
        // Cleared so that a second pass cannot delete the same font again.
        m_font = nullptr;
    }
}

win::BOOL CPlacesListDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    // BN_CLICKED is 0, which menu commands carry too, so ids not handled below still go to the
    // base class.
    if (win::HIWORD(wParam) != win::BN_CLICKED)
        return win::CDialog::OnCommand(wParam, lParam);
    switch (int(win::LOWORD(wParam))) {
    case kGoId:
        OnGo();
        return TRUE;
    case kSearchId:
        m_owner.OnSearch();
        return TRUE;
    case kMakeId:
        OnMake();
        return TRUE;
    case kPrevId:
        OnPrev();
        return TRUE;
    case kNextId:
        OnNext();
        return TRUE;
    default:
        return win::CDialog::OnCommand(wParam, lParam);
    }
}

void CPlacesListDlg::AddRow(const PlaceRow& row)
{
    // Each row has its own allocation, so the pointer given to the list stays good when m_rows
    // grows.
    m_rows.push_back(std::make_unique<PlaceRow>(row));
    m_list.AddItem(m_rows.back().get());
}

void CPlacesListDlg::Fill()
{
    // The list is emptied before the rows it points to are freed.
    m_list.DeleteAllItems(FALSE);
    m_rows.clear();
    for (const PlaceRow& row : PlacesKinds::Rows(m_kind, m_model, String(kAuditoriumClosedMark)))
        AddRow(row);
    if (m_list.GetSelectedIndex() < 0)
        m_list.SetSelection(0);
    // With no selection the index is negative, and the list scrolls to the top instead.
    m_list.ScrollTo(std::max(m_list.GetSelectedIndex(), 0));
    m_list.Redraw();
    SetState(kReady);
    RepaintStrip();
}

// Unlike Fill this keeps the rows; only the state and the strip are worked out again.
void CPlacesListDlg::Refresh()
{
    m_list.Redraw();
    SetState(kReady);
    RepaintStrip();
}

void CPlacesListDlg::Populate()
{
    if (m_kind == PlacesKind::Favourites) {
        // New favourites are added at the end of the list, not at their sorted place; the next
        // Fill builds the rows afresh. The queue is cleared so that none is added twice.
        for (CPlaceEntry* entry : m_model.newFavorites)
            AddRow({nullptr, entry});
        m_model.newFavorites.clear();
    }
    m_site.SetLastTab(int(m_kind));
    // A pending request keeps the dialog waiting. Otherwise the conditions are checked again, so
    // an unavailable list can become ready.
    SetState(m_state == kWaiting ? kWaiting : kReady);
}

void CPlacesListDlg::SetState(State state)
{
    // Ready is only a wish: without a running application, a sign-on and at least one row it turns
    // into unavailable. Callers can therefore ask for kReady without checking.
    if (state == kReady && !(m_app.IsRunning() && m_site.IsSignedOn() && m_list.GetItemCount() > 0))
        state = kUnavailable;
    m_state = state;
    // Sent by hand so that the pointer changes at once, without waiting for the mouse to move.
    // OnSetCursor reads m_state, which must be set before this.
    if (m_hWnd)
        SendMessage(win::WM_SETCURSOR, reinterpret_cast<win::WPARAM>(m_hWnd), 0);
    EnableControls(state == kReady);
}

win::BOOL CPlacesListDlg::OnSetCursor(win::CWnd* /*wnd*/, win::UINT /*hitTest*/, win::UINT /*message*/)
{
    win::SetCursor(m_state == kWaiting ? m_wait : m_arrow);
    return TRUE;
}

void CPlacesListDlg::EnableControls(bool enable)
{
    // The state can be set before the windows exist; there is nothing to enable then.
    if (!m_hWnd || !m_list.m_hWnd)
        return;
    // Disabling also clears the selection in the rows, so a waiting list shows no chosen place.
    if (!enable) {
        for (const auto& row : m_list.rows)
            row->selected = 0;
        m_list.Redraw();
    }
    m_list.EnableWindow(enable);
    for (CSkinButton* button : {m_make.get(), m_search.get(), m_go.get()})
        if (button && button->m_hWnd)
            button->EnableWindow(enable);
    // The arrows are shown or hidden rather than disabled, and they follow the model whatever
    // enable says. Only the list of all places has pages.
    const bool paged = m_kind == PlacesKind::All;
    if (m_prev && m_prev->m_hWnd)
        m_prev->ShowWindow(paged && m_model.hasPrev ? win::SW_SHOW : win::SW_HIDE);
    if (m_next && m_next->m_hWnd)
        m_next->ShowWindow(paged && m_model.hasNext ? win::SW_SHOW : win::SW_HIDE);
}

void CPlacesListDlg::Request(uint32_t start)
{
    // Waiting is set before the request goes out, so an answer handled inside the call is not
    // overwritten by it.
    SetState(kWaiting);
    // A refusal (not signed on) brings no answer: the list says so at once instead of waiting.
    if (!m_site.RequestPlaces(start, CPlacesModel::kPageSize, m_kind == PlacesKind::All))
        SetState(kUnavailable);
}

void CPlacesListDlg::OnPrev()
{
    // Stops at the first place instead of going below zero: with pages of 20, a start of 50 goes
    // to 30 and a start of 10 goes to 0.
    Request(m_model.pageStart > CPlacesModel::kPageSize ? m_model.pageStart - CPlacesModel::kPageSize : 0);
}

void CPlacesListDlg::OnNext()
{
    // There is no upper limit here; the button is shown only while the model reports a next page.
    Request(m_model.pageStart + CPlacesModel::kPageSize);
}

void CPlacesListDlg::OnRowSelected(int index)
{
    const PlaceRow* row = RowAt(index);
    // A hidden list also changes its selection, for example in Fill, and must not write over the
    // status of the list in view.
    if (!m_shown || !row)
        return;
    std::string text = row->Address();
    if (row->IsFull())
        text += String(kRoomIsFullMark);
    m_owner.SetStatus(text, true);
}

void CPlacesListDlg::ShowNoRooms()
{
    m_owner.SetStatus(String(kNoRoomsText), true);
}

void CPlacesListDlg::OnShowWindow(win::BOOL show, win::UINT status)
{
    win::CDialog::OnShowWindow(show, status);
    // Set before the row is selected again, because OnRowSelected ignores rows while m_shown is
    // false.
    m_shown = show != FALSE;
    if (m_shown && m_owner.IsRowTextShown())
        m_list.ReselectRow();
}

void CPlacesListDlg::OnGo()
{
    const PlaceRow* row = RowAt(m_list.GetSelectedIndex());
    if (!row)
        return;
    // The row and its address are copied before the owner closes the window, so the steps below do
    // not depend on m_rows.
    const PlaceRow chosen = *row;
    const std::string address = chosen.Address();
    m_owner.HideAndClose();
    m_site.HandOverAddress(address);
    // An auditorium is navigated to, and only from home; other places are opened by address at the
    // end.
    if (chosen.place && PlaceValues::IsAuditorium(*chosen.place)) {
        // A guest of a tour or game follows its guide: the address waits in the place.
        if (m_site.IsAtHome())
            m_site.Navigate(address);
        return;
    }
    // The replica number is set before the address is opened. A row without a place description
    // has none to give.
    if (chosen.place)
        m_site.SetReplicaNumber(chosen.place->replicaNumber());
    m_site.OpenAddress(address);
}

void CPlacesListDlg::OnMake()
{
    const int selected = m_list.GetSelectedIndex();
    const PlaceRow* row = RowAt(selected);
    if (!row)
        return;
    if (m_kind != PlacesKind::Favourites) {
        if (row->place)
            m_model.AddFavorite(*row->place);
        return;
    }
    CPlaceEntry* entry = row->favourite;
    // The row leaves the list before its entry is deleted, so the list does not draw from a freed
    // entry.
    m_list.RemoveItem(selected, TRUE);
    m_list.SetSelection(0);
    if (m_model.favorites)
        m_model.favorites->Remove(entry);
    RepaintStrip();
    // After the last favourite is gone the controls are disabled and the status says that there
    // are no rooms.
    if (m_list.GetItemCount() == 0) {
        SetState(kUnavailable);
        ShowNoRooms();
    }
}

void CPlacesListDlg::FindNext(bool matchCase, const std::string& text)
{
    std::vector<std::string> titles;
    // Titles are collected in list order, so the index found is also the index to select.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        titles.push_back(RowAt(i)->DisplayTitle());
    if (const std::optional<int> found = PlacesKinds::FindNext(titles, m_list.GetSelectedIndex(), matchCase, text))
        m_list.SetSelection(*found);
    else
        win::MessageBeep(0);
}

win::CSize CPlacesListDlg::GetMinSize()
{
    win::CRect go;
    if (m_go && m_go->m_hWnd)
        m_go->GetWindowRect(&go);
    // Room for five Go buttons each way, with 5 pixels for each: a button of 60 by 20 gives 325 by
    // 125.
    return win::CSize(5 * (go.Width() + 5), 5 * (go.Height() + 5));
}

void CPlacesListDlg::MoveTo(int x, int y, int width, int height)
{
    m_placement = win::CRect(x, y, x + width, y + height);
    SetWindowPos(nullptr, x, y, width, height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    if (!m_list.m_hWnd || !m_go || !m_prev)
        return;
    win::CRect client;
    GetClientRect(&client);
    win::CRect go, prev;
    // These are screen coordinates, but only the widths and heights are used, so they need no
    // conversion.
    m_go->GetWindowRect(&go);
    m_prev->GetWindowRect(&prev);
    const int cw = client.Width(), ch = client.Height();
    const int goW = go.Width(), goH = go.Height(), prevW = prev.Width(), prevH = prev.Height();
    // Stacked from the bottom up. With a client height of 300, arrows 15 high and Go 20 high, the
    // list ends at 245, the arrows cover 250 to 265 and the Go row covers 275 to 295.
    const int listBottom = ch - prevH - goH - 20;
    m_list.SetWindowPos(nullptr, 5, 5, cw - 10, listBottom - 5, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Remembered for RepaintStrip, so that a change of text repaints only the part below the list.
    m_strip = win::CRect(0, listBottom, width, height);
    const int pageY = ch - prevH - goH - 15;
    const int flags = win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE;
    m_prev->SetWindowPos(nullptr, 5, pageY, 0, 0, flags);
    m_next->SetWindowPos(nullptr, cw - prevW - 5, pageY, 0, 0, flags);
    // The bottom row is laid out from the right. With a client 400 wide and Go 60 wide, Go starts
    // at 335, Search at 265, and the 100 wide Make button at 155.
    const int goX = cw - goW - 5, goY = ch - goH - 5;
    m_go->SetWindowPos(nullptr, goX, goY, 0, 0, flags);
    const int searchX = goX - 10 - goW;
    m_search->SetWindowPos(nullptr, searchX, goY, goW, goH, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    const int makeW = goW * 3 / 2 + 10;
    m_make->SetWindowPos(nullptr, searchX - 10 - makeW, goY, makeW, goH, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CPlacesListDlg::RepaintStrip()
{
    // The erase flag must be TRUE, because the strip is drawn in OnEraseBkgnd.
    if (m_hWnd)
        InvalidateRect(&m_strip, TRUE);
}

win::BOOL CPlacesListDlg::OnEraseBkgnd(win::CDC* dc)
{
    const win::HDC hdc = dc->GetSafeHdc();
    AppPaletteScope palette(hdc);
    win::CRect client;
    GetClientRect(&client);
    const win::HBRUSH face = win::CreateSolidBrush(::GetColor(kFaceColour));
    win::FillRect(hdc, &client, face);
    win::DeleteObject(face);
    // Black lines are drawn along the right and bottom edges only.
    const win::HGDIOBJ oldPen = win::SelectObject(hdc, win::GetStockObject(win::BLACK_PEN));
    win::MoveToEx(hdc, client.right - 1, client.top, nullptr);
    win::LineTo(hdc, client.right - 1, client.bottom - 1);
    win::LineTo(hdc, client.left + 1, client.bottom - 1);
    win::SelectObject(hdc, oldPen);
    DrawStrip(hdc, client);
    return TRUE;
}

void CPlacesListDlg::DrawStrip(win::HDC dc, const win::CRect& client)
{
    if (!m_prev || !m_prev->m_hWnd)
        return;
    win::CRect prev;
    m_prev->GetWindowRect(&prev);
    // The arrow's rectangle comes in screen coordinates, while the drawing below needs client
    // ones.
    ScreenToClient(&prev);
    const int prevW = prev.Width();
    // The texts share the band between the arrows, aligned left, centre and right. With a client
    // 400 wide and arrows of 16, it runs from 26 to 374.
    win::RECT band{prevW + 10, prev.top, client.Width() - prevW - 10, prev.bottom};
    const win::HGDIOBJ oldFont = win::SelectObject(dc, m_font);
    const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
    const PlacesKinds::StripTexts texts = PlacesKinds::Strip(
        m_kind, m_model, m_list.GetItemCount(),
        {String(kStripPrevious), String(kStripViewingOne), String(kStripViewingRange), String(kStripNext)});
    const win::UINT line = win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOCLIP;
    if (!texts.previous.empty())
        win::DrawText(dc, texts.previous.c_str(), int(texts.previous.size()), &band, win::DT_LEFT | line);
    win::DrawText(dc, texts.viewing.c_str(), int(texts.viewing.size()), &band, win::DT_CENTER | line);
    if (!texts.next.empty())
        win::DrawText(dc, texts.next.c_str(), int(texts.next.size()), &band, win::DT_RIGHT | line);
    win::SetBkMode(dc, oldMode);
    win::SelectObject(dc, oldFont);

    // A coloured line with a white one right below it looks etched. For arrows ending at 265 the
    // lines lie at 270 and 271, in the gap above the Go row.
    const struct
    {
        win::COLORREF colour;
        int y;
    } etch[] = {{::GetColor(kEtchColour), prev.bottom + 5}, {win::RGB(255, 255, 255), prev.bottom + 6}};
    for (const auto& e : etch) {
        const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, e.colour);
        const win::HGDIOBJ old = win::SelectObject(dc, pen);
        win::MoveToEx(dc, 5, e.y, nullptr);
        win::LineTo(dc, client.Width() - 5, e.y);
        // The pen is taken out of the context before it is deleted, as GDI requires.
        win::SelectObject(dc, old);
        win::DeleteObject(pen);
    }
}

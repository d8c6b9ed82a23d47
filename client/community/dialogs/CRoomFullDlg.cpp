/*
 * Tells the member that the room is full and offers ways on: another room of the same kind, the
 * places list, or staying to observe. OnInitDialog picks the text and decides whether Go To is
 * offered; OnOK, OnPlaces and OnCancel carry out the choice and destroy the window. PostNcDestroy
 * then clears the place's record of the dialog.
 */
#include "client/community/dialogs/CRoomFullDlg.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/ITips.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/core/WinUser.h"

win::HWND CRoomFullDlg::Make(CRarozedApp& app)
{
    auto* dialog = new CRoomFullDlg(app);
    return MakeWindow(dialog) ? dialog->m_hWnd : nullptr;
}

const win::MessageMap* CRoomFullDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kPlaces, &CRoomFullDlg::OnPlaces),
                                     });
    return &map;
}

win::BOOL CRoomFullDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    // Kept apart because m_hWnd is already cleared when PostNcDestroy runs, and the handle is
    // compared there.
    m_window = m_hWnd;
    CPlace* place = m_app.GetPlace();
    // The room's capacity is the type field of the place's first container.
    const uint32_t capacity = place ? place->list0()->type() : 0;
    // Go To needs automatic landing switched on, a capacity other than 0 and a replica place type.
    // Without a place the capacity is 0, so the test stops before the place is used.
    const bool goTo =
        m_app.GetSettings().AutoLanding != 0 && capacity != 0 && place && isReplicaPlaceType(place->type());
    SetDlgItemText(kText, win::AfxLoadString(goTo ? kFullText : kObserveText).c_str());
    ShowGoTo(goTo);
    const ZxMember* me = m_app.GetMyself();
    // This overrides the choice above: with a capacity of 25 and a count of 30 the text is
    // replaced and Go To withdrawn, while at exactly 25 both stay.
    if (IsTourOrGameOwner(me) && me->parent()->count() > capacity) {
        SetDlgItemText(kText, win::AfxLoadString(kTourTooBigText).c_str());
        ShowGoTo(false);
    }
    CentreOnDesktop(m_hWnd);
    ShowWindow(win::SW_SHOW);
    return TRUE;
}

void CRoomFullDlg::ShowGoTo(bool show)
{
    const win::HWND button = win::GetDlgItem(m_hWnd, kGoTo);
    win::ShowWindow(button, show ? win::SW_SHOW : win::SW_HIDE);
    // Disabled as well as hidden, since OnOK goes by the enabled state.
    win::EnableWindow(button, show ? TRUE : FALSE);
}

void CRoomFullDlg::OnOK()
{
    // Enter reaches here too; a Go To not offered does nothing.
    if (!win::IsWindowEnabled(win::GetDlgItem(m_hWnd, kGoTo)))
        return;
    if (CPlace* place = m_app.GetPlace()) {
        // Replica 0 lets the server choose another room of the same kind.
        place->m_wantedReplica = ZxLocator::ofNumber(0);
        const std::string address = place->GetPlaceUrl();
        place->SetTargetAddress(address);
        place->m_ownRequest = 1;
        place->navigate(address, std::string());
    }
    MarkClosed();
    DestroyWindow();
}

void CRoomFullDlg::OnCancel()
{
    if (win::CWnd* main = win::AfxGetMainWnd())
        main->SetActiveWindow();
    CRarozedApp& app = m_app; // the object goes with its window
    DestroyWindow();
    app.Tips().ShowTip(kObservingTips, 0);
}

void CRoomFullDlg::OnPlaces()
{
    if (win::CWnd* main = win::AfxGetMainWnd())
        win::PostMessage(main->m_hWnd, kWmOpenPlacesList, kPlacesListFirst, kPlacesListSecond);
    MarkClosed();
    DestroyWindow();
}

void CRoomFullDlg::PostNcDestroy()
{
    // A handle other than this window's belongs to another dialog and is left alone.
    if (CPlace* place = m_app.GetPlace(); place && place->m_roomFullDlg == m_window)
        place->m_roomFullDlg = nullptr;
    SingleModelessDialog::PostNcDestroy();
}

#pragma once
// Room is Full (340): modeless and at most one, on the room-full notice. It offers a room like
// this one (Go To, when the server can place the member in another replica), staying as an
// observer, or the places list.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "platform/base/WinTypes.h"

class CRarozedApp;

class CRoomFullDlg : public SingleModelessDialog<CRoomFullDlg>
{
public:
    static constexpr win::UINT kTemplate = 340;
    static constexpr int kText = 1048, kGoTo = 1, kObserve = 2, kPlaces = 1140;
    // The main window's message that opens the places list, with its arguments.
    static constexpr win::UINT kWmOpenPlacesList = 0x503;
    static constexpr win::WPARAM kPlacesListFirst = 0;
    static constexpr win::LPARAM kPlacesListSecond = 2;
    static constexpr win::UINT kFullText = 280, kObserveText = 586, kTourTooBigText = 585;
    static constexpr int kObservingTips = 5;

    // Makes and shows the dialog; its window, null when it could not be made.
    static win::HWND Make(CRarozedApp& app);

protected:
    explicit CRoomFullDlg(CRarozedApp& app) : m_app(app) {}

    win::BOOL OnInitDialog() override;
    // Go To: a room like this one, in another replica the server chooses.
    void OnOK() override;
    // Observe.
    void OnCancel() override;
    void PostNcDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnPlaces();
    void ShowGoTo(bool show);

    CRarozedApp& m_app;
    win::HWND m_window = nullptr; // the place's pointer to forget when the window goes
};

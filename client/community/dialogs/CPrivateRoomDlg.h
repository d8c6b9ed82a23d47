#pragma once
// Private Room (342): modeless and at most one. The member names a private room (at most
// kMaxNameBytes bytes, never a split character) and Go moves the place there.

#include "client/community/dialogs/SingleModelessDialog.h"

#include <cstddef>
#include <string>

class CRarozedApp;

class CPrivateRoomDlg : public SingleModelessDialog<CPrivateRoomDlg>
{
public:
    static constexpr win::UINT kTemplate = 342;
    static constexpr int kText = 1048, kNameEdit = 1143;
    static constexpr size_t kMaxNameBytes = 100;
    static constexpr win::UINT kInvitationText = 281;

    // Makes and shows the dialog; false when it could not be made.
    static bool Make(CRarozedApp& app) { return MakeWindow(new CPrivateRoomDlg(app)); }

protected:
    explicit CPrivateRoomDlg(CRarozedApp& app) : m_app(app) {}

    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    // Go.
    void OnOK() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnNameChange();

    CRarozedApp& m_app;
    std::string m_name;
};

#pragma once
// Private Room (342): modeless and at most one. The member names a private room (at most
// kMaxNameBytes bytes, never a split character) and Go moves the place there. The object
// deletes itself when its window is destroyed.

#include "platform/framework/CDialog.h"

#include <cstddef>
#include <string>

class CRarozedApp;

class CPrivateRoomDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 342;
    static constexpr int kText = 1048, kNameEdit = 1143;
    static constexpr size_t kMaxNameBytes = 100;
    static constexpr win::UINT kInvitationText = 281;

    // The open one, null when none.
    static CPrivateRoomDlg* Open() { return s_open; }
    // Makes and shows the dialog; false when it could not be made.
    static bool Make(CRarozedApp& app);
    // Brings the open one to the top.
    static void Raise();
    // Destroys the open one (at shutdown).
    static void End();

protected:
    explicit CPrivateRoomDlg(CRarozedApp& app) : m_app(app) {}
    ~CPrivateRoomDlg() override;

    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    // Go.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnNameChange();

    static CPrivateRoomDlg* s_open;
    CRarozedApp& m_app;
    std::string m_name;
};

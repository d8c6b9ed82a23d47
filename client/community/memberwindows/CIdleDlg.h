#pragma once
// The idle notice (dialog 432): "You have been idle for a while. Do you want to stay online?"
// with the one button "Yes" (IDOK). The chat window's idle count runs it modally when the member
// has been idle up to the server's limit, and closes it a minute later when nobody answered.

#include "client/room/chatwnd/IIdleSite.h"
#include "platform/framework/CDialog.h"

class CIdleDlg : public win::CDialog, public IIdleWarning
{
public:
    static constexpr win::UINT kTemplate = 432;

    explicit CIdleDlg(win::CWnd* parent = nullptr) : win::CDialog(kTemplate, parent) {}

    // Centred on the desktop, not over the chat window, above every other window.
    win::BOOL OnInitDialog() override;

    // ---- IIdleWarning ----
    bool RunModal() override;
    void Close() override;
};

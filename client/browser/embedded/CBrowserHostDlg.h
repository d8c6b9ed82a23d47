#pragma once
// The empty dialog (551) the embedded browser view creates its browser control in. Enter and
// Escape must not close it: the control inside would be left without a window.

#include "platform/framework/CDialog.h"

class CBrowserHostDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 551;

    explicit CBrowserHostDlg(win::CWnd* parent = nullptr) : win::CDialog(kTemplate, parent) {}

    void OnOK() override {}
    void OnCancel() override {}
};

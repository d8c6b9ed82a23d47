#pragma once
// "Notice!" (dialog 152): after the frame minimized itself to the tray, where to find it again.
// Its box turns the notice off: OK stores "showmininfo" 0 when the box is checked, else 1.

#include "platform/framework/CDialog.h"

class CSettings;

class CNoticeDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 152;
    static constexpr int kDontTell = 1118;
    CNoticeDlg(CSettings& settings, win::CWnd* parent) : win::CDialog(kTemplate, parent), m_settings(settings) {}

protected:
    // Centred and top-most.
    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSettings& m_settings;
};

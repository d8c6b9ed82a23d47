#pragma once
// The sample's settings: a dialog whose fields go through data exchange.

#include "platform/framework/CDialog.h"

#include <string>

class CSampleSettingsDlg : public win::CDialog
{
public:
    explicit CSampleSettingsDlg(win::CWnd* pParent = nullptr);

    std::string m_name = "Sample";
    int m_lines = 20;       // 1..500
    int m_showTimes = 1;    // check box
    int m_size = 0;         // 0 small, 1 large
    std::string m_snapshot; // not empty: save a picture once shown, then press OK
    bool m_snapshotSaved = false;

    void DoDataExchange(win::CDataExchange* pDX) override;
    win::BOOL OnInitDialog() override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnSnapshot(win::WPARAM, win::LPARAM);
};

#pragma once
// "Start Audio/Video Application" (dialog 125): the name of the member's audio/video program in
// edit 1066. It opens with the name kept in the settings (RadioApp); OK keeps the typed name there
// and ends with IDOK, and the caller hands Name() to the program's client.

#include "platform/framework/CDialog.h"

#include <string>

class CAppSettings;

class CStartAvAppDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 125;
    static constexpr int kNameEdit = 1066;
    // In bytes; the name is never cut inside a character.
    static constexpr size_t kMaxNameBytes = 200;

    // The settings outlive the dialog.
    explicit CStartAvAppDlg(CAppSettings& settings, win::CWnd* parent = nullptr);

    const std::string& Name() const { return m_name; }

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnNameChange();

    CAppSettings& m_settings;
    std::string m_name;
};

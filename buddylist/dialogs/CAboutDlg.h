#pragma once
// About (101): the program's name (string 101), its version from the version block, and OK.

#include "platform/framework/CDialog.h"

#include <string>

class CAboutDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 101;
    static constexpr int kName = 1201, kVersion = 1202;

    explicit CAboutDlg(win::CWnd* parent = nullptr) : win::CDialog(kTemplate, parent) {}

    // "Version 1.0.0.1" from the resources' version block; empty without one.
    static std::string VersionText();

    win::BOOL OnInitDialog() override;
};

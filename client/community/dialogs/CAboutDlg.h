#pragma once
// About (100), modal: the product's version with the resource library's, the build date and the
// build number.

#include "platform/framework/CDialog.h"

#include <string>

class CAboutDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 100;
    static constexpr int kVersionText = 1008, kDateText = 1011, kBuildText = 1205;

    // libraryVersion: what the resource library reports as its version.
    CAboutDlg(std::string libraryVersion, win::CWnd* parent);

protected:
    win::BOOL OnInitDialog() override;

private:
    std::string m_libraryVersion;
};

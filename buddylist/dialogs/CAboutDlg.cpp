/*
 * Fills the About box when it opens: the title comes from the string table, the version from the
 * resources' version block by way of VersionText, which needs no dialog object.
 */
#include "buddylist/dialogs/CAboutDlg.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "platform/base/Format.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/Resources.h"

namespace {

constexpr uint32_t kVersionLine = 916; // "Version %s"

} // namespace

std::string CAboutDlg::VersionText()
{
    const std::optional<win::VersionInfo> info = win::LoadVersionInfo(win::AfxGetResourceHandle());
    if (!info)
        return std::string();
    const auto& v = info->fileVersion;
    const std::string number = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                               std::to_string(v[2]) + "." + std::to_string(v[3]);
    return win::Format(ResString(kVersionLine).c_str(), number.c_str());
}

win::BOOL CAboutDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kName, ResString(kesto::IDS_PROGRAM_TITLE).c_str());
    SetDlgItemText(kVersion, VersionText().c_str());
    return TRUE;
}

/*
 * Fills the three texts of the About box as it opens, each joining a string resource with a value
 * held here or handed to the constructor.
 */
#include "client/community/dialogs/CAboutDlg.h"

#include "platform/framework/CWinApp.h"
#include "resources/ZxStringIds.h"

#include <utility>

namespace {

constexpr win::UINT kCreatedOn = 237, kBitness = 538;
// The build this client answers for, as its texts have always shown it.
constexpr char kBuildDate[] = "Feb  8 2005";
constexpr char kBuildNumber[] = "180a";

} // namespace

CAboutDlg::CAboutDlg(std::string libraryVersion, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_libraryVersion(std::move(libraryVersion))
{
}

win::BOOL CAboutDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kVersionText, (win::AfxLoadString(kStrProgramVersion) + " " + m_libraryVersion).c_str());
    SetDlgItemText(kDateText, (win::AfxLoadString(kCreatedOn) + " " + kBuildDate).c_str());
    // The closing bracket is added here, so string 538 has to bring the opening one; the line
    // starts with "Build 180a".
    SetDlgItemText(kBuildText,
                   (std::string("Build ") + kBuildNumber + " " + win::AfxLoadString(kBitness) + ")").c_str());
    return TRUE;
}

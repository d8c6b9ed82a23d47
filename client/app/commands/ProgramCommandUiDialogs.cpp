// The commands' small dialogs: About, Open Location and Private Room, over the main window.

#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/community/dialogs/CAboutDlg.h"
#include "client/community/dialogs/COpenLocationDlg.h"
#include "client/community/dialogs/CPrivateRoomDlg.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"

namespace {

// The resource library's version text fills a buffer of this size.
constexpr size_t kLibraryVersionSize = 80;

} // namespace

std::optional<std::string> ProgramCommandUiSite::RunOpenLocation()
{
    COpenLocationDlg dialog(win::AfxGetMainWnd());
    if (dialog.DoModal() != win::IDOK)
        return std::nullopt;
    return dialog.Location();
}

void ProgramCommandUiSite::RunAbout()
{
    char version[kLibraryVersionSize] = {};
    int32_t major = 0, minor = 0;
    ::GetDllVersion(version, &major, &minor);
    version[kLibraryVersionSize - 1] = '\0';
    CAboutDlg dialog(version, win::AfxGetMainWnd());
    dialog.DoModal();
}

bool ProgramCommandUiSite::PrivateRoomDialogExists()
{
    return CPrivateRoomDlg::Open() != nullptr;
}

void ProgramCommandUiSite::ShowPrivateRoomDialog()
{
    CPrivateRoomDlg::Raise();
}

void ProgramCommandUiSite::CreatePrivateRoomDialog()
{
    CPrivateRoomDlg::Make(m_app);
}

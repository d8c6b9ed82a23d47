#include "games/backgammon/board/CTrelvGame.h"

#include "games/backgammon/board/LorvexResources.h"
#include "games/framework/CBoardWnd.h"
#include "platform/framework/CDialog.h"
#include "platform/resources/Resources.h"

#include <cstdio>

using namespace lorvex;

namespace {

// The About box: modal, as it answers the user's own menu command; static 202 names the build.
class CLorvexAboutDlg : public win::CDialog
{
public:
    explicit CLorvexAboutDlg(win::CWnd* parent) : CDialog(kAboutDialog, parent) {}

protected:
    win::BOOL OnInitDialog() override
    {
        const win::BOOL focus = CDialog::OnInitDialog();
        const std::optional<std::string_view> format =
            win::LoadStringView(win::GetCurrentResourceModule(), kBuildFormatString);
        const std::string pattern(format.value_or("Build %d"));
        // The format is the module's own string; only its one number is filled in.
        const size_t at = pattern.find("%d");
        const std::string text = at == std::string::npos
                                     ? pattern
                                     : pattern.substr(0, at) + std::to_string(kBuild) + pattern.substr(at + 2);
        SetDlgItemText(kAboutBuildText, text.c_str());
        return focus;
    }
};

} // namespace

void CTrelvGame::OnPopupMenu(int x, int y)
{
    // The command picked comes to the board as a command message.
    ShowPopupMenu({kPopupMenu, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, /*holdCursor=*/true}, x, y,
                  [this](win::HMENU popup) {
                      win::CheckMenuItem(popup, kVisualCommand,
                                         win::MF_BYCOMMAND | (m_visualOn ? win::MF_CHECKED : win::MF_UNCHECKED));
                      win::CheckMenuItem(popup, kSoundCommand,
                                         win::MF_BYCOMMAND | (m_soundOn ? win::MF_CHECKED : win::MF_UNCHECKED));
                  });
}

void CTrelvGame::OnAboutCommand()
{
    CLorvexAboutDlg about(Board());
    about.DoModal();
}

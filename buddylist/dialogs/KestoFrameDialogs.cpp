/*
 * Implements the frame's questions by running a dialog on the stack and turning its result into a
 * plain answer. Dialogs that need the settings take them from the main frame, so those methods
 * first settle what to answer when there is none.
 */
#include "buddylist/dialogs/KestoFrameDialogs.h"

#include "buddylist/dialogs/CAboutDlg.h"
#include "buddylist/dialogs/CAwayMessageDlg.h"
#include "buddylist/dialogs/CFrameQuestionDlgs.h"
#include "buddylist/dialogs/CImportListDlg.h"
#include "buddylist/dialogs/CNoticeDlg.h"
#include "buddylist/dialogs/FileChoice.h"
#include "buddylist/frame/CMainFrame.h"
#include "platform/controls/FileDialogs.h"

bool KestoFrameDialogs::AskAwayMessage(std::string& message, int32_t& showAgain)
{
    CAwayMessageDlg dialog(message, showAgain);
    if (dialog.DoModal() != win::IDOK)
        return false;
    // Both values are written back after OK alone, so a cancel leaves the caller's variables as
    // they were.
    message = dialog.Message();
    showAgain = dialog.AskEveryTime();
    return true;
}

bool KestoFrameDialogs::AskStayOnline()
{
    CIdleDialog dialog;
    return dialog.DoModal() == win::IDOK;
}

// Ends the question that AskStayOnline is still waiting on in its modal loop. With no such dialog
// open it does nothing.
void KestoFrameDialogs::CloseStayOnline()
{
    if (CIdleDialog* open = CIdleDialog::Open())
        open->SendMessage(win::WM_CLOSE);
}

bool KestoFrameDialogs::AskSignOnSwitch(const std::string& question)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    CSwitchSignOnDlg dialog(frame->GetSettings(), question);
    return dialog.DoModal() == win::IDOK;
}

bool KestoFrameDialogs::ConfirmExit()
{
    CMainFrame* frame = GetMainFrame();
    // Without a frame there is nothing to ask with, so the exit is allowed; AskSignOnSwitch
    // answers no in the same case.
    if (!frame)
        return true;
    CConfirmExitDlg dialog(frame->GetSettings());
    return dialog.DoModal() == win::IDOK;
}

IFrameDialogs::ImportChoice KestoFrameDialogs::AskImportList()
{
    CImportListDlg dialog;
    if (dialog.DoModal() == win::IDOK)
        return ImportChoice::Load;
    // Merge closes the dialog with a result other than IDOK, so the dialog's own flag tells it
    // from a cancel.
    return dialog.Merge() ? ImportChoice::Merge : ImportChoice::Cancel;
}

bool KestoFrameDialogs::AskListFileName(bool open, std::string& path)
{
    // The filter list must end in two nulls: one is written out here and the literal's own
    // terminator is the second.
    static const char kFilter[] = "Buddies Files (*.dat)\0*.dat\0All Files (*.*)\0*.*\0";
    return AskFileName(nullptr, open, kFilter, "dat", path);
}

void KestoFrameDialogs::ShowMinimizeNotice()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    CNoticeDlg dialog(frame->GetSettings(), frame);
    dialog.DoModal();
}

void KestoFrameDialogs::ShowAbout()
{
    CAboutDlg dialog;
    dialog.DoModal();
}

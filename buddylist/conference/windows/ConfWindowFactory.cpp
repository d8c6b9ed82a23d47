/*
 * Creates conference windows and invitation dialogs, passing each the frame it reports to. A
 * conference window belongs to the caller, while a dialog that was created owns itself, so the
 * pointer from OpenInviteTo is good only while that dialog is open.
 */
#include "buddylist/conference/windows/ConfWindowFactory.h"

#include "buddylist/conference/windows/CConfWnd.h"
#include "buddylist/conference/windows/CInviteFromDlg.h"
#include "buddylist/conference/windows/CInviteToConfDlg.h"

std::unique_ptr<IConfWindow> ConfWindowFactory::NewConfWindow()
{
    return std::make_unique<CConfWnd>(m_frame, m_host, m_bannerHost);
}

void ConfWindowFactory::ShowInvitationFrom(const ConfInvitation& invitation, IConfClient& client)
{
    // Deletes itself with its window; without one it was never made.
    auto* dialog = new CInviteFromDlg(invitation, &client, m_frame);
    if (!dialog->Create())
        delete dialog;
}

IInviteToDialog* ConfWindowFactory::OpenInviteTo(const std::string& message, const std::string& name,
                                                 uint32_t conferenceId, bool keepEmpty, IConfClient& client)
{
    // An open dialog is returned as it is; the new message, name, id and keepEmpty are ignored.
    if (CInviteToConfDlg* open = CInviteToConfDlg::Open()) {
        open->BringToTop();
        return open;
    }
    auto* dialog = new CInviteToConfDlg(message, name, conferenceId, client, m_frame);
    // Must come before Create, which runs OnInitDialog, where the flag is read.
    dialog->SetKeepEmpty(keepEmpty);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

IConfWindowFactory::CascadeMetrics ConfWindowFactory::GetCascadeMetrics()
{
    // With a caption of 23, a menu of 20 and a frame of 4, the result is {23, 0, 51}.
    const int caption = win::GetSystemMetrics(win::SM_CYCAPTION);
    return {caption, 0,
            caption + win::GetSystemMetrics(win::SM_CYMENU) + 2 * win::GetSystemMetrics(win::SM_CXFRAME)};
}

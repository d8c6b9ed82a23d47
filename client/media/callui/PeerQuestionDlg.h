#pragma once
// The base of the small modal dialogs of calls and transfers: a Help button that opens the
// community's help page, and texts put into their controls when the dialog opens.

#include "client/media/calls/IPeerDialogSite.h"
#include "platform/framework/CDialog.h"

#include <string>
#include <utility>
#include <vector>

class PeerQuestionDlg : public win::CDialog
{
public:
    // texts: control id and the text it shows.
    PeerQuestionDlg(calls::IPeerDialogSite& site, win::UINT templateId, int helpId, std::string helpPage,
                    std::vector<std::pair<int, std::string>> texts = {});

    // Runs it with the modal state on; the result as DoModal's.
    win::INT_PTR Run();

protected:
    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

    calls::IPeerDialogSite& m_site;

private:
    const int m_helpId;
    const std::string m_helpPage;
    const std::vector<std::pair<int, std::string>> m_texts;
};

// The question with a "Don't show this dialog again" box (566, 569): OK with the box ticked
// switches the warning off.
class PeerWarningDlg : public PeerQuestionDlg
{
public:
    PeerWarningDlg(calls::IPeerDialogSite& site, calls::PeerKind kind, win::UINT templateId, int checkId,
                   int helpId, std::string helpPage, std::vector<std::pair<int, std::string>> texts = {});

    // False unless it ended with OK.
    bool Ask();

protected:
    void OnOK() override;

private:
    const calls::PeerKind m_kind;
    const int m_checkId;
};

#pragma once
// "Send File" (569): asked before a large file goes straight to the member while the warning is
// on; it says that a transfer shows the member's network address.

#include "client/media/callui/PeerQuestionDlg.h"

class CP2PSendWarningDlg : public PeerWarningDlg
{
public:
    static constexpr win::UINT kTemplate = 569;
    static constexpr int kDontShow = 1239, kHelp = 1240;

    explicit CP2PSendWarningDlg(calls::IPeerDialogSite& site)
        : PeerWarningDlg(site, calls::PeerKind::File, kTemplate, kDontShow, kHelp, "/p2pfilehelp.html")
    {
    }
};

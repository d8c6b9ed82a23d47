#pragma once
// "File Transfer Error" (572): both connections of a transfer failed.

#include "client/media/callui/PeerQuestionDlg.h"

class CP2PErrorDlg : public PeerQuestionDlg
{
public:
    static constexpr win::UINT kTemplate = 572;
    static constexpr int kHelp = 1231;

    explicit CP2PErrorDlg(calls::IPeerDialogSite& site)
        : PeerQuestionDlg(site, kTemplate, kHelp, "/p2pfilehelp.html")
    {
    }
};

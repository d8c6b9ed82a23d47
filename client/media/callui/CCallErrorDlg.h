#pragma once
// "Connection Error" (568): both connections of a call failed.

#include "client/media/callui/PeerQuestionDlg.h"

class CCallErrorDlg : public PeerQuestionDlg
{
public:
    static constexpr win::UINT kTemplate = 568;
    static constexpr int kHelp = 1231;

    explicit CCallErrorDlg(calls::IPeerDialogSite& site) : PeerQuestionDlg(site, kTemplate, kHelp, "/callhelp.html") {}
};

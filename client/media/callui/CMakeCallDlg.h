#pragma once
// "Make A Call" (566): asked before calling while the warning is on; it names the partner and
// says that a call shows the member's network address.

#include "client/media/callui/PeerQuestionDlg.h"

class CMakeCallDlg : public PeerWarningDlg
{
public:
    static constexpr win::UINT kTemplate = 566;
    static constexpr int kPartner = 1230, kDontShow = 1226, kHelp = 1231;

    CMakeCallDlg(calls::IPeerDialogSite& site, const std::string& partnerName)
        : PeerWarningDlg(site, calls::PeerKind::Call, kTemplate, kDontShow, kHelp, "/callhelp.html",
                         {{kPartner, partnerName}})
    {
    }
};

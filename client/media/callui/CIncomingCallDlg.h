#pragma once
// "Incoming Call" (567): who calls; Accept or Refuse. The ring sounds as it opens.

#include "client/media/callui/PeerQuestionDlg.h"

class CIncomingCallDlg : public PeerQuestionDlg
{
public:
    static constexpr win::UINT kTemplate = 567;
    static constexpr int kCaller = 1237, kHelp = 1231;

    CIncomingCallDlg(calls::IPeerDialogSite& site, const std::string& callerName)
        : PeerQuestionDlg(site, kTemplate, kHelp, "/callhelp.html", {{kCaller, callerName}})
    {
    }

    // True when the call is accepted.
    bool Ask()
    {
        m_site.Play(calls::PeerSound::Ring);
        return Run() == win::IDOK;
    }
};

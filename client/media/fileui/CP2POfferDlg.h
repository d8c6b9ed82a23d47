#pragma once
// "Receive File" (570): who offers which file of what size; Accept or Refuse.

#include "client/media/callui/PeerQuestionDlg.h"

#include <cstdint>

class CP2POfferDlg : public PeerQuestionDlg
{
public:
    static constexpr win::UINT kTemplate = 570;
    static constexpr int kSender = 1237, kFile = 1238, kHelp = 1231;

    CP2POfferDlg(calls::IPeerDialogSite& site, const std::string& senderName, const std::string& fileName,
                 uint32_t size)
        : PeerQuestionDlg(site, kTemplate, kHelp, "/p2pfilehelp.html",
                          {{kSender, "User " + senderName + " is offering you the file:"},
                           {kFile, fileName + " (" + std::to_string(size / 1024) + "K)"}})
    {
    }

    // True when the file is accepted.
    bool Ask() { return Run() == win::IDOK; }
};

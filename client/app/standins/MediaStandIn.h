#pragma once
// The in-place transfer until it is built: nothing runs and nothing is taken. The voice calls and
// peer-to-peer transfers of IMediaUi are the program's (ProgramMedia).

#include "client/core/neighbours/IMediaUi.h"

class MediaStandIn : public IMediaUi
{
public:
    void EnableTransferDialogs(bool enable) override;
    bool OnRequestDone(uint32_t number, uint16_t code) override;
    void OnOffer(uint32_t number, const TmblList& list) override;
    void OnWhisperData(uint32_t senderId, const std::string& name, const TmblBuffer& data) override;
};

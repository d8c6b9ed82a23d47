#pragma once
// Sends file signals to the partner through the place: a whisper with the data block {8, 1} and
// the text (the offer, a fallback address, or empty for the failure notice).

#include "client/media/calls/IPeerDialogSite.h"

#include <cstdint>
#include <string>

class CP2PSignal
{
public:
    explicit CP2PSignal(calls::IPeerDialogSite& site) : m_site(site) {}

    void Send(uint32_t partnerId, const std::string& text) { m_site.Whisper(partnerId, text, calls::kFileSignalType); }

private:
    calls::IPeerDialogSite& m_site;
};

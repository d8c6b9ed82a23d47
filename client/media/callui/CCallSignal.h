#pragma once
// Sends call signals to the partner through the place: a whisper with the data block {7, 1} and
// the text (an address, or empty for the failure notice).

#include "client/media/calls/IPeerDialogSite.h"

#include <cstdint>
#include <string>

class CCallSignal
{
public:
    explicit CCallSignal(calls::IPeerDialogSite& site) : m_site(site) {}

    void Send(uint32_t partnerId, const std::string& text) { m_site.Whisper(partnerId, text, calls::kCallSignalType); }

private:
    calls::IPeerDialogSite& m_site;
};

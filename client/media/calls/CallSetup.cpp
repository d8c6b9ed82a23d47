#include "client/media/calls/CallSetup.h"

#include "client/core/signals/SignalAddress.h"

namespace calls {

CallSetup::CallSetup(bool caller, std::string partnerAddress, std::string knownAddress)
    : m_caller(caller), m_connectTo(std::move(partnerAddress)), m_knownAddress(std::move(knownAddress))
{
}

CallStep CallSetup::Open()
{
    return m_caller ? CallStep::ListenAndOffer : CallStep::Connect;
}

CallStep CallSetup::OnPeerSignal(const std::string& text)
{
    if (m_ended)
        return CallStep::Nothing;
    // The called side: whatever the caller signals after the offer means the call failed. So
    // does a second signal on the caller's side, once the fallback connection is under way: it is
    // started once only.
    if (!m_caller || m_fallbackTried) {
        m_ended = true;
        return CallStep::ShowError;
    }
    if (!signals::IsAcceptableFallbackAddress(text, m_knownAddress))
        return CallStep::Nothing;
    m_fallbackTried = true;
    m_connectTo = text;
    return CallStep::Connect;
}

CallStep CallSetup::OnConnectFailed()
{
    if (m_ended)
        return CallStep::Nothing;
    if (m_fallbackTried) {
        m_ended = true;
        return CallStep::SignalFailure;
    }
    // The called side could not reach the caller: it listens now and tells where.
    return CallStep::ListenAndOffer;
}

} // namespace calls

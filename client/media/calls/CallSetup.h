#pragma once
// The set-up rules of a call, as the call dialog follows them: who listens, who connects, the
// fallback when the first connection fails, and what a partner's signal means at each point.
// It decides only; the dialog opens the listeners, starts the connector, sends the signals and
// shows the error. Signals from anyone but the partner are not its business.

#include <cstdint>
#include <string>

namespace calls {

enum class CallStep
{
    Nothing,
    ListenAndOffer,    // open both listeners; only when both are open, signal the local address
    Connect,           // connect to the partner's address (the offer's, or its fallback)
    SignalFailure,     // signal the empty text, then as ShowError
    ShowError,         // "Not Connected", the hang-up sound, the error dialog, all dots red
};

class CallSetup
{
public:
    // partnerAddress: the offer's address on the called side; knownAddress: the partner's as the
    // place knows it (empty when unknown or withheld).
    CallSetup(bool caller, std::string partnerAddress, std::string knownAddress);

    // The first step when the dialog opens.
    CallStep Open();
    // A call signal from the partner.
    CallStep OnPeerSignal(const std::string& text);
    // The connector could not connect.
    CallStep OnConnectFailed();

    // Where Connect goes.
    const std::string& ConnectTo() const { return m_connectTo; }
    bool FallbackTried() const { return m_fallbackTried; }

private:
    bool m_caller;
    std::string m_connectTo;
    std::string m_knownAddress;
    bool m_fallbackTried = false;
    bool m_ended = false;
};

} // namespace calls

/*
 * Settles the network code first, since both the identity and the choice to add a proof depend on
 * it, then builds the text from the machine token.
 */
#include "client/core/signon/SignOnRequest.h"

#include "client/core/signon/KeyedProof.h"
#include "client/core/signon/PartnerMemberName.h"

SignOnRequest MakeSignOnRequest(const SignOnCredentials& credentials, std::string_view machineToken)
{
    SignOnRequest request;
    // The guest flag wins even when the nickname carries the partner suffix, and a stored password
    // is then ignored.
    if (credentials.guest)
        request.network = kGuestNetwork;
    else
        request.network = IsPartnerMemberName(credentials.nickname) ? kPartnerNetwork : kMemberNetwork;
    request.identity = ZxMemberKey(credentials.nickname, request.network, /*normalise=*/false);
    request.text = std::string(machineToken);
    if (request.network != kGuestNetwork && !credentials.password.empty()) {
        std::string data = std::string(machineToken) + credentials.nickname;
        request.text += ":" + ProofText(data, credentials.password.data(), credentials.password.size());
    }
    return request;
}

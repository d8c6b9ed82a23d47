#pragma once
// Fetching and posting over HTTP and HTTPS for the downloads and uploads the suite makes.
//
// Only http and https addresses are fetched; certificates and host names are checked; redirects
// are not followed (an answer is taken only from the server that was asked). Every transfer has a
// time-out for the whole exchange and a bound on the size of the answer: an answer announced or
// found to be larger is dropped. The answer goes into a private temporary file (made exclusively,
// mode 0600, removed when the result goes) or is discarded. An error status (400 and above)
// counts as a failure. Transfers block the calling thread.

#include "platform/base/PrivateTempFile.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace win {

enum class HttpOutcome
{
    Done,
    Refused,       // not an http or https address: nothing was sent
    CannotConnect, // host not found or connection refused
    TimedOut,      // the exchange did not end within the time-out
    TooLarge,      // the answer was over the size bound and was dropped
    ErrorStatus,   // the server answered with an error or a redirect
    Cancelled,     // the progress callback stopped it
    Failed,        // anything else: TLS or certificate failure, protocol error, local file error
};

struct HttpTransferRequest
{
    std::string url;
    // Sent as the body of a POST (application/x-www-form-urlencoded) when set; else a GET.
    std::optional<std::string> form;
    uint64_t maxAnswerBytes = 1u << 20;
    DWORD timeoutMs = 30000;
    // False: the answer is read and thrown away.
    bool keepAnswer = true;
    // Called as bytes arrive with the bytes so far and the announced total (0 when unknown);
    // answering false stops the transfer.
    std::function<bool(uint64_t received, uint64_t total)> progress;
};

struct HttpTransferResult
{
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0; // the HTTP status, 0 when none arrived
    // The answer when the outcome is Done and it was kept; removed with the result.
    files::PrivateTempFile answer;
    std::string error; // what went wrong, for a trace
};

HttpTransferResult HttpTransfer(const HttpTransferRequest& request);

} // namespace win

/*
 * Runs one blocking libcurl transfer per call and turns its end into an HttpOutcome. HttpTransfer
 * checks the address, loads the library, opens a temporary file when the answer is to be kept, and
 * sets up a handle whose two callbacks share one TransferSink. writeAnswer counts and stores the
 * bytes and notes why it stopped; reportProgress asks the caller whether to go on. Afterwards
 * libcurl's code is read together with those notes.
 */
#include "platform/shell/HttpTransfer.h"

#include "platform/base/StrCase.h"
#include "platform/shell/CurlLibrary.h"
#include "platform/shell/Shell.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace win {

namespace {

constexpr long kHttpFirstRedirectStatus = 300;

// Blanks, control characters and DEL are refused anywhere in the address, and so is an address
// without a scheme. The cast matters where char is signed: byte 0xC3 would be -61 and count as a
// control character.
bool isFetchableAddress(std::string_view url)
{
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    std::string_view scheme = UrlScheme(url);
    return EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https");
}

// The global set-up is not thread-safe; it runs once for the process.
void initialiseCurlOnce(const CurlLibrary& curl)
{
    static std::once_flag once;
    std::call_once(once, [&curl] { curl.globalInit(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks share with HttpTransfer. With a negative fd the answer is counted and thrown
// away. The two flags keep the reason for a stop, which libcurl reports only as a write error.
struct TransferSink
{
    const HttpTransferRequest* request = nullptr;
    int fd = -1;
    uint64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t writeAnswer(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<TransferSink*>(user);
    const size_t bytes = size * count;
    // The bound is tested before anything is written: with 1048576 allowed and 1040000 received, a
    // block of 16384 would make 1056384 and is refused whole. Reaching the bound exactly still
    // passes.
    if (sink->received + bytes > sink->request->maxAnswerBytes) {
        sink->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    sink->received += bytes;
    // write may take only part of a block, so the rest is offered again.
    for (size_t done = 0; sink->fd >= 0 && done < bytes;) {
        ssize_t n = ::write(sink->fd, data + done, bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            sink->writeFailed = true;
            return 0;
        }
        done += size_t(n);
    }
    return bytes;
}

int reportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<TransferSink*>(user);
    if (!sink->request->progress)
        return 0;
    // A non-zero answer makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which outcomeOf turns
    // into Cancelled.
    return sink->request->progress(uint64_t(received), uint64_t(total)) ? 0 : 1;
}

HttpOutcome outcomeOf(CURLcode code, const TransferSink& sink)
{
    // Comes before the code: a stop in writeAnswer arrives as CURLE_WRITE_ERROR and would
    // otherwise end as Failed.
    if (sink.tooLarge)
        return HttpOutcome::TooLarge;
    switch (code) {
    case CURLE_OK:
        return HttpOutcome::Done;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpOutcome::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return HttpOutcome::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpOutcome::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpOutcome::TooLarge;
    case CURLE_HTTP_RETURNED_ERROR:
        return HttpOutcome::ErrorStatus;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpOutcome::Cancelled;
    default:
        return HttpOutcome::Failed;
    }
}

} // namespace

HttpTransferResult HttpTransfer(const HttpTransferRequest& request)
{
    HttpTransferResult result;
    if (!isFetchableAddress(request.url)) {
        result.outcome = HttpOutcome::Refused;
        result.error = "not an http or https address";
        return result;
    }
    const CurlLibrary* lib = LoadCurl();
    if (!lib) {
        result.error = "the transfer library cannot be loaded";
        return result;
    }
    initialiseCurlOnce(*lib);
    auto cleanup = [lib](CURL* handle) { lib->easyCleanup(handle); };
    std::unique_ptr<CURL, decltype(cleanup)> curl(lib->easyInit(), cleanup);
    if (!curl) {
        result.error = "no transfer handle";
        return result;
    }
    files::PrivateTempFile answer;
    if (request.keepAnswer) {
        answer = files::PrivateTempFile::Create("download");
        if (!answer.IsOpen()) {
            result.error = std::string("cannot make a private temporary file: ") + std::strerror(errno);
            return result;
        }
    }
    TransferSink sink;
    sink.request = &request;
    sink.fd = answer.Descriptor();

    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    // easySetopt is variadic, so nothing is converted for it: numbers must be passed as the long
    // or curl_off_t the option reads.
    lib->easySetopt(h, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easySetopt(h, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(h, CURLOPT_FAILONERROR, 1L);
    lib->easySetopt(h, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    lib->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs));
    // Catches an answer whose announced length is over the bound; writeAnswer catches one that
    // announced none.
    lib->easySetopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxAnswerBytes));
    lib->easySetopt(h, CURLOPT_WRITEFUNCTION, writeAnswer);
    lib->easySetopt(h, CURLOPT_WRITEDATA, &sink);
    lib->easySetopt(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
    lib->easySetopt(h, CURLOPT_XFERINFODATA, &sink);
    lib->easySetopt(h, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(h, CURLOPT_ERRORBUFFER, errorText);
    if (request.form) {
        // The size has to be set before COPYPOSTFIELDS, which then copies that many bytes; without
        // it the copy would end at the first zero byte.
        lib->easySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.form->size()));
        lib->easySetopt(h, CURLOPT_COPYPOSTFIELDS, request.form->c_str());
    }

    CURLcode code = lib->easyPerform(h);
    // Read after a failure too, so that a status such as 404 reaches the caller.
    lib->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    result.outcome = outcomeOf(code, sink);
    if (code != CURLE_OK)
        result.error = errorText[0] ? errorText : lib->easyStrerror(code);
    // Error statuses end the transfer already; a redirect is an answer we do not follow.
    if (result.outcome == HttpOutcome::Done && result.status >= kHttpFirstRedirectStatus) {
        result.outcome = HttpOutcome::ErrorStatus;
        result.error = "answered with status " + std::to_string(result.status);
    }
    if (sink.writeFailed) {
        result.outcome = HttpOutcome::Failed;
        result.error = std::string("cannot write the answer: ") + std::strerror(errno);
    }
    if (result.outcome == HttpOutcome::Done && request.keepAnswer) {
        // Some write errors show only on closing, so the answer is handed over only once Close
        // succeeds.
        if (answer.Close())
            result.answer = std::move(answer);
        else
            result.outcome = HttpOutcome::Failed;
    }
    return result;
}

} // namespace win

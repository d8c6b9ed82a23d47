/*
 * Copies a status text and puts a fixed mask in place of password values, so not even their length
 * shows. Each '=' is a candidate: the name before it is judged, then the value's end is found.
 */
#include "client/browser/view/MaskedStatusText.h"

#include "client/browser/links/CUrlParser.h"
#include "platform/base/StrCase.h"

namespace {

constexpr char kPasswordKey[] = "pswd";
constexpr char kLoginScheme[] = "zxs://";
constexpr char kMask[] = "*****";

bool StartsNameOfParameter(char c)
{
    return c == ' ' || c == '/' || c == '?' || c == '#' || c == '&' || c == '=';
}

bool EndsValue(char c)
{
    // Unlike in a name, '/' and '=' do not end a value, so "pswd=a/b=c" is masked whole.
    return c == ' ' || c == '?' || c == '#' || c == '&';
}

// The name the login link's parser takes for its password: any that agrees with "pswd" as far as
// the shorter of the two goes.
bool NamesPassword(std::string_view name, bool loginLink)
{
    const std::string_view key = kPasswordKey;
    // A longer name such as "pswd2" counts too.
    if (name.size() >= key.size())
        return win::EqualsNoCase(name.substr(0, key.size()), key);
    return loginLink && !name.empty() && win::EqualsNoCase(key.substr(0, name.size()), name);
}

} // namespace

std::string MaskedStatusText(const std::string& text)
{
    const bool loginLink = CUrlParser::StartsWithNoCase(kLoginScheme, text);
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t equals = text.find('='); equals != std::string::npos; equals = text.find('=', equals + 1)) {
        if (equals < copied)
            continue;
        size_t nameStart = equals;
        // Stops at copied, so a name cannot reach back into a value already masked.
        while (nameStart > copied && !StartsNameOfParameter(text[nameStart - 1]))
            --nameStart;
        if (!NamesPassword(std::string_view(text).substr(nameStart, equals - nameStart), loginLink))
            continue;
        size_t end = equals + 1;
        if (end < text.size() && text[end] == '"') {
            const size_t close = text.find('"', end + 1);
            // A quoted value may hold spaces; without a closing quote the whole rest is masked.
            end = close == std::string::npos ? text.size() : close + 1;
        } else {
            while (end < text.size() && !EndsValue(text[end]))
                ++end;
        }
        out.append(text, copied, equals + 1 - copied);
        // An empty value gets no mask.
        if (end > equals + 1)
            out += kMask;
        copied = end;
        // The next search starts at end, past the masked value.
        equals = end == 0 ? 0 : end - 1;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

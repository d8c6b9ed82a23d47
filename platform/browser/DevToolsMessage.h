#pragma once
// One message of the DevTools protocol as it arrives: a reply to a command (by its id, with a
// result or an error) or an event (a method with parameters), either one of a page's session or
// of the browser itself. Parsing never throws: text that is not such a message is dropped.
// The accessors read a field of an expected kind and give a default for anything else, so a
// handler never trusts the shape of what Chromium sent.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace win::browser {

using Json = nlohmann::json;

struct DevToolsMessage
{
    enum class Kind
    {
        Reply,
        Event,
    };
    Kind kind = Kind::Event;
    long long id = 0;      // a reply's command id
    bool failed = false;   // a reply that carries an error
    std::string method;    // an event's name
    std::string sessionId; // empty: the browser's own
    Json body;             // a reply's result or an event's parameters (an object, maybe empty)
};

std::optional<DevToolsMessage> ParseDevToolsMessage(std::string_view text);

// The field of object as text, number or flag; the default when it is missing or another kind.
std::string StringAt(const Json& object, const char* key, std::string fallback = {});
long long IntegerAt(const Json& object, const char* key, long long fallback = 0);
bool BoolAt(const Json& object, const char* key, bool fallback = false);
// A number, whole or not.
double NumberAt(const Json& object, const char* key, double fallback = 0);
// The field when it is an object; an empty object otherwise.
const Json& ObjectAt(const Json& object, const char* key);

} // namespace win::browser

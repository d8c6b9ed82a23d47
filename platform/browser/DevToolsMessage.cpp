/*
 * Turns one JSON text into a DevToolsMessage and reads fields from loosely shaped objects.
 * ParseDevToolsMessage uses the same accessors as the handlers, and they all go through FieldOf,
 * so a missing key and a value that is no object end alike in the default.
 */
#include "platform/browser/DevToolsMessage.h"

namespace win::browser {

namespace {

const Json& EmptyObject()
{
    static const Json empty = Json::object();
    return empty;
}

const Json* FieldOf(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

std::optional<DevToolsMessage> ParseDevToolsMessage(std::string_view text)
{
    // With exceptions off, bad text gives a discarded value, which is no object and so is refused
    // below.
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object())
        return std::nullopt;
    DevToolsMessage message;
    message.sessionId = StringAt(json, "sessionId");
    // The id is looked at before the method, so a message with both counts as a reply.
    if (const Json* id = FieldOf(json, "id"); id && id->is_number_integer()) {
        message.kind = DevToolsMessage::Kind::Reply;
        message.id = id->get<long long>();
        // The error's presence is all that is kept; its contents are not.
        message.failed = FieldOf(json, "error") != nullptr;
        message.body = ObjectAt(json, "result");
        return message;
    }
    const Json* method = FieldOf(json, "method");
    if (!method || !method->is_string())
        return std::nullopt;
    message.method = method->get<std::string>();
    message.body = ObjectAt(json, "params");
    return message;
}

std::string StringAt(const Json& object, const char* key, std::string fallback)
{
    const Json* field = FieldOf(object, key);
    return field && field->is_string() ? field->get<std::string>() : fallback;
}

long long IntegerAt(const Json& object, const char* key, long long fallback)
{
    const Json* field = FieldOf(object, key);
    // A number written as 3.0 is not an integer to the parser and gives the fallback; NumberAt
    // takes it.
    if (field && field->is_number_integer())
        return field->get<long long>();
    return fallback;
}

double NumberAt(const Json& object, const char* key, double fallback)
{
    const Json* field = FieldOf(object, key);
    return field && field->is_number() ? field->get<double>() : fallback;
}

bool BoolAt(const Json& object, const char* key, bool fallback)
{
    const Json* field = FieldOf(object, key);
    return field && field->is_boolean() ? field->get<bool>() : fallback;
}

// The reference points into object or to the shared empty one, so it must not outlive object.
const Json& ObjectAt(const Json& object, const char* key)
{
    const Json* field = FieldOf(object, key);
    return field && field->is_object() ? *field : EmptyObject();
}

} // namespace win::browser

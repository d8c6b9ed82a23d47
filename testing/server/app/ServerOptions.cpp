/*
 * Starts from the default values and services and lets each option overwrite one part of them. The
 * loop passes an option's text to a helper that checks it and stores it in the configuration, or
 * returns an error text and leaves the configuration as it was. The first error ends the parsing,
 * and the options are handed out only after the last argument, so a caller never gets a
 * half-filled set.
 */
#include "testing/server/app/ServerOptions.h"

#include "testing/server/LoopbackAddress.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zxtest {

namespace {

// A decimal number of at most max, the whole text.
std::optional<uint32_t> decimal(const std::string& text, uint32_t max)
{
    uint32_t n = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, n);
    // from_chars takes no blank, plus sign or "0x" and reports overflow in ec; at != end refuses
    // trailing characters. So "80x" fails at the "x", and "70000" parses but fails against a max
    // of 65535.
    if (text.empty() || ec != std::errc() || at != end || n > max)
        return std::nullopt;
    return n;
}

uint32_t largestOfKind(uint8_t kind)
{
    switch (kind) {
    case zxserver::ValueKind::U16:
        return std::numeric_limits<uint16_t>::max();
    case zxserver::ValueKind::U8:
        return std::numeric_limits<uint8_t>::max();
    case zxserver::ValueKind::Bool:
        return 1;
    default:
        return std::numeric_limits<uint32_t>::max();
    }
}

// "KEY=TEXT" into the hello's values; an error text, empty when it was taken.
std::string takeValue(const std::string& spec, std::vector<zxserver::NamedValue>& values)
{
    // The first "=" splits the text, so "1009=a=b" gives key 1009 and the text "a=b".
    const size_t equals = spec.find('=');
    if (equals == std::string::npos)
        return "--value needs KEY=TEXT, not \"" + spec + "\"";
    const std::optional<uint32_t> key = decimal(spec.substr(0, equals), std::numeric_limits<uint16_t>::max());
    if (!key)
        return "--value: the key of \"" + spec + "\" is not a number from 0 to 65535";
    const std::string text = spec.substr(equals + 1);
    auto it = std::find_if(values.begin(), values.end(), [&](const zxserver::NamedValue& v) { return v.key == *key; });
    // An unknown key is added as Text, so a later --value for it finds this entry and replaces its
    // text below. The cast loses nothing, as decimal has capped the key at 65535.
    if (it == values.end()) {
        values.push_back(zxserver::NamedValue::Text(uint16_t(*key), text));
        return {};
    }
    if (it->kind == zxserver::ValueKind::Text || it->kind == zxserver::ValueKind::Blob) {
        it->text = text;
        return {};
    }
    // The kind stays as it is and sets the bound: 256 is refused for a U8 and 2 for a Bool. An
    // empty text is refused too.
    const std::optional<uint32_t> number = decimal(text, largestOfKind(it->kind));
    if (!number)
        return "--value: " + std::to_string(*key) + " is a number from 0 to " +
               std::to_string(largestOfKind(it->kind)) + ", not \"" + text + "\"";
    it->number = *number;
    return {};
}

std::string takeAddress(const std::string& text, zxserver::ServerConfig& config)
{
    if (!loopbackAddress(text))
        return "--address needs a loopback address 127.x.y.z, not \"" + text + "\"";
    config.address = text;
    return {};
}

std::string takePort(const std::string& text, zxserver::ServerConfig& config)
{
    const std::optional<uint32_t> port = decimal(text, std::numeric_limits<uint16_t>::max());
    if (!port)
        return "--port needs a number from 0 to 65535, not \"" + text + "\"";
    config.port = uint16_t(*port);
    return {};
}

ServerOptions defaults()
{
    ServerOptions o;
    // These must be in place before any option is read: takeValue finds a key's kind by looking it
    // up here.
    o.config.namedValues = zxserver::signOnNamedValues();
    o.config.services.push_back({kProgramProofServiceId, 289, 1, {}});
    return o;
}

} // namespace

ParsedServerOptions parseServerOptions(const std::vector<std::string>& args)
{
    ParsedServerOptions parsed;
    ServerOptions o = defaults();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (arg == "--help") {
            // Ends the parsing with options still empty, so the caller has to look at help before
            // it treats missing options as an error. A bad option before --help is reported
            // instead.
            parsed.help = true;
            return parsed;
        } else if (arg == "--hex") {
            o.config.hexLog = true;
        } else if (arg == "--sequenced") {
            o.config.sequenced = true;
        } else if (arg == "--always-keys") {
            o.config.keys = zxserver::ServerConfig::Keys::Always;
        } else if (arg == "--address" || arg == "--port" || arg == "--value" || arg == "--hex-log" ||
                   arg == "--scene") {
            if (i + 1 == args.size()) {
                parsed.error = arg + " needs a value";
                return parsed;
            }
            // The next argument is the value whatever it looks like, and the loop then skips it:
            // "--port --hex" is a port error and does not turn hex on.
            const std::string& value = args[++i];
            if (arg == "--address")
                error = takeAddress(value, o.config);
            else if (arg == "--port")
                error = takePort(value, o.config);
            else if (arg == "--value")
                error = takeValue(value, o.config.namedValues);
            else if (value.empty())
                error = arg + " needs a file name";
            else
                (arg == "--scene" ? o.scenePath : o.hexLogPath) = value;
        } else {
            error = "unknown option \"" + arg + "\"";
        }
        if (!error.empty()) {
            parsed.error = error;
            return parsed;
        }
    }
    parsed.options = std::move(o);
    return parsed;
}

const char* serverUsage()
{
    return "usage: zxtestserver [--address 127.x.y.z] [--port N] [--value KEY=TEXT]... [--hex]\n"
           "                    [--hex-log FILE] [--sequenced] [--always-keys] [--scene FILE]\n"
           "The scene file's grammar and keywords: testing/server/app/SceneFile.h\n";
}

} // namespace zxtest

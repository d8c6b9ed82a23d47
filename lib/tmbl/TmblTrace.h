#pragma once
// Trace channels: each is switched on by a key of the debug INI and writes time-stamped lines
// "<label>,<time stamp>: <text>" to the platform's trace sink. While no sink is set, enabled
// channels write nothing; the library never opens a sink itself.

#include "lib/tmbl/TmblObject.h"
#include "platform/base/Format.h"

#include <cstdint>
#include <span>
#include <string>

class TmblTraceChannel : public TmblObject
{
public:
    // label null: the key is the label. The switch is read now unless deferred.
    TmblTraceChannel(const char* key, const char* label, bool deferred = false);

    // Reads the channel's switch again.
    void reload();
    const std::string& label() const { return m_label; }
    const std::string& key() const { return m_key; }
    bool enabled() const { return m_enabled != 0; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    std::string m_key;
    std::string m_label;
    uint32_t m_enabled = 0;
};

void tmblTraceV(const TmblTraceChannel& channel, const char* format, std::span<const win::FormatArg> args);

template <typename... Args>
void tmblTrace(const TmblTraceChannel& channel, const char* format, const Args&... args)
{
    if (!channel.enabled())
        return;
    const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
    tmblTraceV(channel, format, std::span<const win::FormatArg>(list, sizeof...(Args)));
}

// The transport's channels (label "QSM"). Their switches are read by tmblInitTraceChannels at
// program start (the socket manager's start calls it).
extern TmblTraceChannel QSM_DEBUG;
extern TmblTraceChannel QSM_KERNEL;
extern TmblTraceChannel QSM_SELECT;
extern TmblTraceChannel QSM_MESSAGES;
void tmblInitTraceChannels();

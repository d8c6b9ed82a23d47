/*
 * Holds the transport's trace channels and turns a message on an enabled channel into one line for
 * the platform's sink. The channels are globals built deferred, so they stay off until
 * tmblInitTraceChannels reads their switches.
 */
#include "lib/tmbl/TmblTrace.h"

#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblText.h"
#include "platform/base/Trace.h"

TmblTraceChannel QSM_DEBUG("QSM_DEBUG", "QSM", /*deferred=*/true);
TmblTraceChannel QSM_KERNEL("QSM_KERNEL", "QSM", /*deferred=*/true);
TmblTraceChannel QSM_SELECT("QSM_SELECT", "QSM", /*deferred=*/true);
TmblTraceChannel QSM_MESSAGES("QSM_MESSAGES", "QSM", /*deferred=*/true);

// m_label may copy m_key because m_key is declared, and so initialised, first.
TmblTraceChannel::TmblTraceChannel(const char* key, const char* label, bool deferred)
    : m_key(key ? key : ""), m_label(label ? label : m_key)
{
    if (!deferred)
        reload();
}

void TmblTraceChannel::reload()
{
    m_enabled = tmblDebugFlag(m_key.c_str()) != 0;
}

void tmblTraceV(const TmblTraceChannel& channel, const char* format, std::span<const win::FormatArg> args)
{
    if (!channel.enabled() || !win::trace::Enabled())
        return;
    // Gives lines such as "QSM,13/Dec/26,11:40:05: Winsock error = 10091".
    std::string line = channel.label();
    line += ',';
    line += tmblTimestamp();
    line += ": ";
    line += win::FormatText(1024, format, args);
    line += '\n';
    win::trace::Write(line);
}

void tmblInitTraceChannels()
{
    QSM_DEBUG.reload();
    QSM_KERNEL.reload();
    QSM_SELECT.reload();
    QSM_MESSAGES.reload();
}

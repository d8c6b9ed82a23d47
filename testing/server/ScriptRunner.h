#pragma once
// Runs one connection's script: steps in order, each to its end before the next. An expect
// step takes the next frame the client sent (and records a mismatch as a problem), an
// expect-raw step the next bytes below the frame layer, a wait step the outside clock; a
// stateful step hands the connection, with the frames no expect step took, to the stateful
// mode.

#include "server/session/ServerConnection.h"
#include "server/session/ServerLog.h"
#include "testing/server/ServerScript.h"

#include <deque>
#include <string>
#include <vector>

namespace zxtest {

class ScriptRunner
{
public:
    ScriptRunner(std::vector<ServerScript::Step> steps, zxserver::ServerLog& log);

    // A frame from the client, for the next expect step.
    void take(std::string frame) { m_unmatched.push_back(std::move(frame)); }
    // Runs steps until one has to wait, the connection closes or the script ends; true when it
    // has just handed the connection over (takeUnmatched then gives the frames left).
    bool run(zxserver::ServerConnection& c);
    std::deque<std::string> takeUnmatched() { return std::move(m_unmatched); }

    // The script still serves its connection (it has not handed it over).
    bool active() const { return m_active; }
    bool awaitingRaw() const;
    bool awaitingClock() const;
    bool done() const { return m_done; }
    size_t position() const { return m_step; }

private:
    enum class Progress
    {
        Next,     // the step is done
        Wait,     // the step waits for the client or the clock
        HandOver, // the stateful mode serves the connection from here
    };

    Progress perform(zxserver::ServerConnection& c, const ServerScript::Step& step);
    bool expect(zxserver::ServerConnection& c, const BytePattern& pattern);
    bool expectRaw(zxserver::ServerConnection& c, const BytePattern& pattern);
    void compare(zxserver::ServerConnection& c, const std::string& expected, const BytePattern& pattern,
                 const std::string& got);

    std::vector<ServerScript::Step> m_steps;
    zxserver::ServerLog& m_log;
    size_t m_step = 0;
    bool m_active = true;
    bool m_done = false;
    std::deque<std::string> m_unmatched; // frames no expect step has taken yet
};

} // namespace zxtest

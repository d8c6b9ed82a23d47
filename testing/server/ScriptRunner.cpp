/*
 * Plays a script against one connection. The owner hands in client frames with take and calls run,
 * which performs steps until one must wait; a waiting step stays current and is tried again on the
 * next call. Mismatches go to the log and do not stop the script.
 */
#include "testing/server/ScriptRunner.h"

#include "server/wire/HexText.h"

namespace zxtest {

ScriptRunner::ScriptRunner(std::vector<ServerScript::Step> steps, zxserver::ServerLog& log)
    : m_steps(std::move(steps)), m_log(log)
{
}

bool ScriptRunner::awaitingRaw() const
{
    return m_active && m_step < m_steps.size() && m_steps[m_step].kind == ServerScript::Kind::ExpectRaw;
}

bool ScriptRunner::awaitingClock() const
{
    return m_active && m_step < m_steps.size() && m_steps[m_step].kind == ServerScript::Kind::WaitUntil;
}

// With the steps expect, send, waitUntil and no frame yet, run returns at step 0. After one take,
// the next call does the first two and stays at step 2 until the clock is there.
bool ScriptRunner::run(zxserver::ServerConnection& c)
{
    bool handedOver = false;
    while (m_active && c.open() && m_step < m_steps.size()) {
        Progress progress = perform(c, m_steps[m_step]);
        if (progress == Progress::Wait)
            return false;
        ++m_step;
        if (progress == Progress::HandOver) {
            // Ends the loop, so steps after a hand-over are not performed.
            m_active = false;
            handedOver = true;
        }
    }
    // A connection that closes early leaves steps over, and m_done stays false.
    m_done = m_step >= m_steps.size();
    return handedOver;
}

ScriptRunner::Progress ScriptRunner::perform(zxserver::ServerConnection& c, const ServerScript::Step& step)
{
    using Kind = ServerScript::Kind;
    switch (step.kind) {
    case Kind::FirstFrame:
        c.sendFirstFrame();
        break;
    case Kind::Expect:
        return expect(c, step.pattern) ? Progress::Next : Progress::Wait;
    case Kind::ExpectRaw:
        return expectRaw(c, step.pattern) ? Progress::Next : Progress::Wait;
    case Kind::Send:
        c.sendFrame(step.bytes);
        break;
    case Kind::SendRaw:
        c.sendRaw(step.bytes);
        break;
    case Kind::CloseFrame:
        // An empty message gives the frame of length 0.
        c.sendFrame({});
        break;
    case Kind::Close:
        c.closeWhenWritten();
        break;
    case Kind::Reset:
        c.close(true);
        break;
    case Kind::WaitUntil:
        return m_log.now() < step.time ? Progress::Wait : Progress::Next;
    case Kind::Stateful:
        return Progress::HandOver;
    }
    return Progress::Next;
}

bool ScriptRunner::expect(zxserver::ServerConnection& c, const BytePattern& pattern)
{
    if (m_unmatched.empty())
        return false;
    // The frame is used up whether it matches or not, so the next expect step compares the next
    // frame.
    std::string frame = std::move(m_unmatched.front());
    m_unmatched.pop_front();
    compare(c, "expected ", pattern, frame);
    return true;
}

bool ScriptRunner::expectRaw(zxserver::ServerConnection& c, const BytePattern& pattern)
{
    std::string bytes;
    // Asks for as many bytes as the pattern spans; a final "*" adds none.
    if (!c.takeRaw(pattern.length(), bytes))
        return false;
    compare(c, "expected raw ", pattern, bytes);
    return true;
}

void ScriptRunner::compare(zxserver::ServerConnection& c, const std::string& expected, const BytePattern& pattern,
                           const std::string& got)
{
    // An empty text means a match, and nothing is logged.
    std::string why = pattern.mismatch(got);
    if (!why.empty())
        m_log.problem(c.id(), expected + pattern.text() + ", got " + zxserver::hexText(got) + " (" + why + ")");
}

} // namespace zxtest

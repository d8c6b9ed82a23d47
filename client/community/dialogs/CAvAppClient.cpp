/*
 * Brings up a DDE conversation with an external program and pokes two items into it. Start looks
 * the program up, opens a DDE instance and tries to connect; if that fails it launches the
 * program, tries again and leaves the rest to a 500 ms timer. A connection made on either path
 * leads to HandOver, while a failed launch or a wait that runs out leads to Fail. An empty
 * m_service means no program is known, and Reset brings the object back to that state.
 */
#include "client/community/dialogs/CAvAppClient.h"

#include "client/community/dialogs/IAvAppSite.h"
#include "client/core/services/IMessageBoxes.h"
#include "platform/base/Clock.h"
#include "platform/base/StrCase.h"
#include "platform/user/core/WinUser.h"

#include <map>

namespace {

// The retry timer is a thread timer; its procedure finds the client by the timer's id.
std::map<win::UINT_PTR, CAvAppClient*>& RetryTimers()
{
    static std::map<win::UINT_PTR, CAvAppClient*> timers;
    return timers;
}

constexpr char kUserIdItem[] = "UserID";
constexpr char kAutoAnswerItem[] = "AutoAnswer";
// Sent with its terminating zero, as every text of the hand-over.
constexpr char kAutoAnswerOn[] = "1";

} // namespace

CAvAppClient::CAvAppClient(IAvAppSite& site, IMessageBoxes& boxes)
    : ZxDdeClient(0), m_site(site), m_boxes(boxes)
{
}

// A program launched here is told to quit; for one that was already running only this client's own
// state is dropped.
CAvAppClient::~CAvAppClient()
{
    StopWaiting();
    if (m_started)
        Quit();
    else if (!m_topic.empty())
        CAvAppClient::onDisconnected(m_topic.c_str());
}

void CAvAppClient::Start(const std::string& programName)
{
    if (IsWaiting())
        return;
    if (m_service.empty() && !FindProgram(programName)) {
        m_boxes.ShowInfoBox(kBlankText, kNotFoundText, kBlankText, programName);
        Reset();
        return;
    }
    if (m_ddeStarted)
        stop();
    if (!start(nullptr, nullptr)) {
        Reset();
        return;
    }
    m_ddeStarted = 1;
    if (TryConnect())
        return;
    if (!LaunchProgram()) {
        Fail(kCannotStartText);
        return;
    }
    m_started = 1;
    m_launchedAt = win::clock::NowMs();
    if (TryConnect())
        return;
    m_retryTimer = win::SetTimer(nullptr, 0, kRetryMs, &CAvAppClient::RetryTimerProc);
    if (!m_retryTimer) {
        Fail(kNoAnswerText);
        return;
    }
    RetryTimers()[m_retryTimer] = this;
}

bool CAvAppClient::TryConnect()
{
    // A connect waits for the answer while the thread's timers run: a tick meanwhile must not
    // start another one.
    m_connecting = true;
    const bool connected = connect(m_service.c_str(), m_topic.c_str(), nullptr) != 0;
    m_connecting = false;
    if (!connected)
        return false;
    StopWaiting();
    HandOver();
    return true;
}

void CAvAppClient::HandOver()
{
    std::string user = m_site.OwnNickname();
    const std::string picture = m_site.NormalFacePicture();
    if (!picture.empty())
        user += "," + picture;
    // The terminating zero is counted: nickname "Ann" with picture "face.bmp" goes out as
    // "Ann,face.bmp", 12 characters and 13 bytes.
    poke(kUserIdItem, user.c_str(), uint32_t(user.size() + 1), 0);
    poke(kAutoAnswerItem, kAutoAnswerOn, sizeof kAutoAnswerOn, 0);
    // A program that ended the conversation meanwhile has had the client reset.
    if (!m_service.empty())
        m_handedOver = 1;
}

void CAvAppClient::OnRetryTick()
{
    if (m_connecting || TryConnect())
        return;
    // With a launch at 10000 ms, a tick at 24900 keeps waiting and one at 25000 gives up. The
    // timer is stopped before Fail, so no tick arrives while its box is up.
    if (win::clock::NowMs() - m_launchedAt >= kAnswerWithinMs) {
        StopWaiting();
        Fail(kNoAnswerText);
    }
}

void CAvAppClient::RetryTimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD)
{
    auto it = RetryTimers().find(id);
    if (it != RetryTimers().end())
        it->second->OnRetryTick();
}

void CAvAppClient::StopWaiting()
{
    if (!m_retryTimer)
        return;
    win::KillTimer(nullptr, m_retryTimer);
    RetryTimers().erase(m_retryTimer);
    m_retryTimer = 0;
}

void CAvAppClient::Fail(unsigned textId)
{
    // The box needs m_service for its text, so it comes before Reset clears the name.
    m_boxes.ShowInfoBox(kBlankText, textId, kBlankText, m_service);
    Reset();
    stop();
}

void CAvAppClient::HangUp()
{
    execute("HangUp", 0);
}

void CAvAppClient::Quit()
{
    HangUp();
    execute("Quit", 0);
    stop();
    Reset();
}

void CAvAppClient::onDisconnected(const char* topic)
{
    if (m_topic.empty() || !win::EqualsNoCase(m_topic, topic ? topic : ""))
        return;
    Reset();
    // Reset has just cleared the flag, yet the instance was not stopped; setting it again makes
    // the next Start stop the old one first.
    m_ddeStarted = 1;
}

void CAvAppClient::Reset()
{
    StopWaiting();
    m_keyName.clear();
    m_service.clear();
    m_topic.clear();
    m_path.clear();
    m_handedOver = 0;
    m_started = 0;
    m_ddeStarted = 0;
}

/*
 * Carries messages from worker threads to a dialog's window and counts the live workers. Box texts
 * wait in a list under m_mutex, while the posted message only announces them.
 */
#include "client/media/peer/PeerLink.h"

#include "client/media/peer/PeerMessages.h"
#include "platform/base/Clock.h"
#include "platform/user/core/WinUser.h"

#include <utility>

namespace peer {
namespace {

std::atomic<int> g_livePeerThreads{0};

} // namespace

win::LRESULT PeerLink::Send(win::UINT message) const
{
    return win::IsWindow(m_dialog) ? win::SendMessage(m_dialog, message, 0, 0) : 0;
}

void PeerLink::Post(win::UINT message) const
{
    win::PostMessage(m_dialog, message, 0, 0);
}

void PeerLink::PostBox(std::string text)
{
    {
        std::lock_guard lock(m_mutex);
        // Queued before the post, so the handler finds the text. One TakeBoxes may empty several
        // posts' texts, leaving later ones an empty list.
        m_boxes.push_back(std::move(text));
    }
    Post(WM_PEER_BOX);
}

std::vector<std::string> PeerLink::TakeBoxes()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_boxes, {});
}

LivePeerThread::LivePeerThread()
{
    ++g_livePeerThreads;
}

LivePeerThread::~LivePeerThread()
{
    --g_livePeerThreads;
}

int LivePeerThread::Count()
{
    return g_livePeerThreads.load();
}

bool WaitForPeerThreads(win::DWORD maxMs)
{
    constexpr win::DWORD kPollMs = 10;
    const uint64_t until = win::clock::NowMs() + maxMs;
    while (LivePeerThread::Count() > 0) {
        // Checked before sleeping, so a maxMs of 0 tests the count once without waiting.
        if (win::clock::NowMs() >= until)
            return false;
        win::Sleep(kPollMs);
    }
    return true;
}

} // namespace peer

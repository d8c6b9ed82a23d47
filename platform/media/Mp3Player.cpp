#include "platform/media/Mp3Player.h"

#include "platform/media/Mp3DecoderThread.h"
#include "platform/user/core/WinUser.h"

#include <new>
#include <vector>

namespace win::media {

// Tells whether a thread's thread-local state has gone, and ends the decoder threads of the
// players it made when it goes. At a process's end the creating thread's locals go first, before
// any library's or the platform's static objects: the decoder thread ends then, while all it
// uses is still there, and never runs on while they are destroyed. The creating thread's message
// queue is gone by the time the player itself is deleted, so its window is left to the exit.
struct ThreadEndMarker
{
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    std::vector<Mp3Player*> players;
    ~ThreadEndMarker()
    {
        *ended = true;
        for (Mp3Player* player : players)
            Mp3Player::EndDecoder(*player);
    }
};

namespace {

constexpr const char* kNotifyClass = "ZxMp3PlayerNotify";
constexpr UINT kDecoderReady = WM_USER + 1;

bool RegisterNotifyClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = kNotifyClass;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

thread_local ThreadEndMarker t_threadEnd;

} // namespace

Mp3Player::Mp3Player(HINSTANCE instance) : m_creatorEnded(t_threadEnd.ended)
{
    t_threadEnd.players.push_back(this);
    if (!RegisterNotifyClass(NotifyProc))
        return;
    m_window =
        CreateWindowEx(0, kNotifyClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!m_window)
        return;
    SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_decoder = std::make_unique<Mp3DecoderThread>(m_window, kDecoderReady);
    if (!m_decoder->started())
        m_decoder.reset();
}

Mp3Player::~Mp3Player()
{
    if (!*m_creatorEnded) {
        std::erase(t_threadEnd.players, this);
        // The window goes first, so no notification reaches a half-destroyed player.
        if (m_window)
            DestroyWindow(m_window);
    }
    EndDecoder(*this);
}

void Mp3Player::EndDecoder(Mp3Player& player)
{
    if (player.m_decoder)
        player.m_decoder->post([](Mp3DecoderThread& d) { d.stop(); });
    player.m_decoder.reset();
}

LRESULT Mp3Player::NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDecoderReady) {
        if (auto* player = reinterpret_cast<Mp3Player*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)))
            player->OnReady();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Mp3Player::OutputOpen(const std::string& device)
{
    if (m_decoder)
        m_decoder->post([device](Mp3DecoderThread& d) { d.outputOpen(device); });
}

void Mp3Player::InputOpen(const std::string& path)
{
    if (m_decoder)
        m_decoder->post([path](Mp3DecoderThread& d) { d.inputOpenFile(path); });
}

bool Mp3Player::InputOpen(std::span<const BYTE> clip)
{
    if (!m_decoder)
        return false;
    // The copy is made here, so the caller's buffer is free when this returns.
    Mp3Clip copy;
    try {
        copy = std::make_shared<const std::vector<BYTE>>(clip.begin(), clip.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_decoder->post([copy](Mp3DecoderThread& d) { d.inputOpen(copy); });
    return true;
}

void Mp3Player::InputClose()
{
    if (m_decoder)
        m_decoder->post([](Mp3DecoderThread& d) { d.inputClose(); });
}

void Mp3Player::Play()
{
    if (m_decoder)
        m_decoder->post([](Mp3DecoderThread& d) { d.play(); });
}

void Mp3Player::Stop()
{
    if (m_decoder)
        m_decoder->post([](Mp3DecoderThread& d) { d.stop(); });
}

void Mp3Player::SetDecoderPriority(int priority)
{
    if (m_decoder)
        m_decoder->post([priority](Mp3DecoderThread& d) { d.setPriority(priority); });
}

int Mp3Player::DecoderPriority() const
{
    return m_decoder ? m_decoder->priority() : kDecoderPriorityNormal;
}

DWORD Mp3Player::DecoderThreadId() const
{
    return m_decoder ? m_decoder->threadId() : 0;
}

} // namespace win::media

#include "platform/media/Mp3Player.h"

#include "platform/media/Mp3DecoderThread.h"
#include "platform/user/core/WinUser.h"

#include <new>

namespace win::media {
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

// Tells whether a thread's thread-local state has gone. At process exit the creating thread's
// message queue and waiter go before the libraries' unload code runs, so a player deleted then
// must neither wait nor destroy its window.
struct ThreadEndMarker
{
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    ~ThreadEndMarker() { *ended = true; }
};

thread_local ThreadEndMarker t_threadEnd;

} // namespace

Mp3Player::Mp3Player(HINSTANCE instance) : m_creatorEnded(t_threadEnd.ended)
{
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
    if (*m_creatorEnded) {
        // The process is ending: the decoder thread is left to it, blocked in its wait.
        static_cast<void>(m_decoder.release());
        return;
    }
    // The window goes first, so no notification reaches a half-destroyed player.
    if (m_window)
        DestroyWindow(m_window);
    if (m_decoder)
        m_decoder->post([](Mp3DecoderThread& d) { d.stop(); });
    m_decoder.reset();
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

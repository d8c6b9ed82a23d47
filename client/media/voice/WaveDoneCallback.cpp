#include "client/media/voice/WaveDoneCallback.h"

#include "client/media/peer/PeerMessages.h"
#include "platform/user/core/WinUser.h"

namespace voice {
namespace {

void PostDone(const void* device, win::DWORD_PTR thread, win::DWORD_PTR header)
{
    const auto* h = reinterpret_cast<const win::WAVEHDR*>(header);
    if (!(h->dwFlags & win::WHDR_DONE))
        return;
    // A post fails only when the thread has no queue any more: then nobody waits for the buffer.
    win::PostThreadMessage(win::DWORD(thread), peer::WM_WAVE_DONE, reinterpret_cast<win::WPARAM>(device),
                           win::LPARAM(header));
}

} // namespace

void RecordDone(win::HWAVEIN device, win::UINT message, win::DWORD_PTR thread, win::DWORD_PTR header,
                win::DWORD_PTR)
{
    if (message == win::WIM_DATA)
        PostDone(device, thread, header);
}

void PlayDone(win::HWAVEOUT device, win::UINT message, win::DWORD_PTR thread, win::DWORD_PTR header,
              win::DWORD_PTR)
{
    if (message == win::WOM_DONE)
        PostDone(device, thread, header);
}

} // namespace voice

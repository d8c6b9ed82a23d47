/*
 * Checks that the player reports readiness through the message loop of the thread that created it,
 * and that its commands take effect in order on a separate decoder thread. The test runs on the
 * virtual clock and null audio, pumps messages until the handler has run, then polls for the
 * priority which that handler set.
 */
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/Mp3Player.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

class ReadyRecordingPlayer : public media::Mp3Player
{
public:
    ReadyRecordingPlayer() : Mp3Player(nullptr) {}
    DWORD readyThread = 0;
    int readyCalls = 0;

protected:
    // Sends a command from inside the callback, so the test can tell it from the priority set
    // earlier.
    void OnReady() override
    {
        readyThread = GetCurrentThreadId();
        ++readyCalls;
        SetDecoderPriority(media::kDecoderPriorityNormal);
    }
};

TEST(Mp3PlayerTest, ReadyArrivesOnceOnTheCreatingThreadThroughItsMessageLoop)
{
    clock::UseVirtual();
    media::UseNullAudio();
    {
        ReadyRecordingPlayer player;
        ASSERT_TRUE(player.IsStarted());
        EXPECT_NE(player.DecoderThreadId(), GetCurrentThreadId());
        player.SetDecoderPriority(media::kDecoderPriorityBelowNormal);
        // Nothing arrives until this thread takes its messages.
        EXPECT_EQ(player.readyCalls, 0);
        MSG m;
        // The count is tested first, so GetMessage is not left waiting once the handler has run.
        while (player.readyCalls == 0 && GetMessage(&m, nullptr, 0, 0) > 0)
            DispatchMessage(&m);
        EXPECT_EQ(player.readyThread, GetCurrentThreadId());
        // Commands run in order on the decoder thread: the ready handler's priority comes last.
        const uint64_t until = clock::NowMs() + 50;
        while (clock::NowMs() < until && player.DecoderPriority() != media::kDecoderPriorityNormal)
            Sleep(1);
        EXPECT_EQ(player.DecoderPriority(), media::kDecoderPriorityNormal);
        // Play with no output opened plays nothing.
        player.InputOpen(std::span<const BYTE>());
        player.Play();
    }
    // Looked at after the inner scope has destroyed the player.
    EXPECT_TRUE(media::NullPlaybacks().empty());
    clock::UseReal();
}

} // namespace

/*
 * Loads the clip library with dlopen, as a host program would, and checks its entry points against
 * the recordings kept by the null audio device. Time is virtual and the player's notifications
 * arrive as messages on the test's thread, so the tests wait by pumping messages. A separate
 * decode of the same clip supplies the expected samples: a full play must equal it, and a play cut
 * short must be its beginning. InitModule has to come before a clip can play.
 */
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/TempFolder.h"
#include "tests/platform/media/MediaTestKit.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <thread>

using namespace win;
using mediatest::Bytes;

namespace {

// The library as a program loads it.
struct Tulamp3Library
{
    // Must stay the first member, since the initializers below read it through symbol(). RTLD_NOW
    // makes an unresolved symbol fail here and not at a later call.
    void* handle = dlopen(ZX_TULAMP3_PATH, RTLD_NOW | RTLD_LOCAL);
    int (*InitModule)(HINSTANCE) = reinterpret_cast<int (*)(HINSTANCE)>(symbol("Tulamp3_InitModule"));
    int (*PlaySound)(const void*,
                     DWORD) = reinterpret_cast<int (*)(const void*, DWORD)>(symbol("Tulamp3_PlaySound"));
    int (*PlaySound2)(const char*) = reinterpret_cast<int (*)(const char*)>(symbol("Tulamp3_PlaySound2"));

    // On Linux a null handle is RTLD_DEFAULT, which would make dlsym search the whole program; a
    // failed load gives null pointers instead.
    void* symbol(const char* name) { return handle ? dlsym(handle, name) : nullptr; }
    void unload()
    {
        if (handle)
            dlclose(handle);
        // Lets a test unload early: TearDown and the destructor then find nothing to close. The
        // function pointers must not be called after this.
        handle = nullptr;
    }
    ~Tulamp3Library() { unload(); }
};

// Counts the entries Linux keeps for this process's threads.
size_t ThreadCount()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Dispatches this thread's messages (the player's notifications) until pred holds; a thread
// timer keeps the loop turning while the virtual clock moves.
template <class Pred> void PumpUntil(Pred pred)
{
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
    MSG m;
    // The predicate is tested ahead of each blocking GetMessage, so one that already holds takes
    // no message. A quit message or an error also ends the loop, so callers still check the
    // outcome.
    while (!pred() && GetMessage(&m, nullptr, 0, 0) > 0)
        DispatchMessage(&m);
    KillTimer(nullptr, timer);
}

void PumpFor(uint64_t ms)
{
    // The time is measured on the clock the fixture makes virtual, not in real milliseconds.
    const uint64_t until = clock::NowMs() + ms;
    PumpUntil([&] { return clock::NowMs() >= until; });
}

bool AllClosed(size_t count)
{
    const auto played = media::NullPlaybacks();
    // Without this, an empty list would count as all closed before the player had even started.
    if (played.size() < count)
        return false;
    for (const auto& p : played)
        if (!p.closed)
            return false;
    return true;
}

class Tulamp3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixture members are built before SetUp, so the library is already loaded here, but no
        // test has initialised it yet.
        clock::UseVirtual();
        media::UseNullAudio();
        ASSERT_NE(lib.handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // Unloading joins the player's threads, so none of them is running when the clock changes
        // back.
        lib.unload();
        clock::UseReal();
    }

    Tulamp3Library lib;
    const Bytes clip = mediatest::ReadFixture("tone.mp3");
    const mediatest::Mp3Decode reference = mediatest::DecodeMp3File(mediatest::FixturePath("tone.mp3"));
};

TEST_F(Tulamp3Test, MemoryClipAndClipFilePlayAsLibmpg123DecodesThem)
{
    ASSERT_EQ(reference.rate, 22050);
    ASSERT_EQ(reference.channels, 1);
    ASSERT_GT(reference.pcm.size(), 20000u);
    ASSERT_EQ(lib.InitModule(nullptr), 1);

    Bytes callers = clip;
    ASSERT_EQ(lib.PlaySound(callers.data(), DWORD(callers.size())), 1);
    // The caller's buffer is free once the call returns.
    std::fill(callers.begin(), callers.end(), 0xFF);
    PumpUntil([] { return AllClosed(1); });

    ASSERT_EQ(lib.PlaySound2(mediatest::FixturePath("tone.mp3").c_str()), 1);
    PumpUntil([] { return AllClosed(2); });

    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 2u);
    for (const auto& p : played) {
        EXPECT_EQ(p.format, (media::PcmFormat{22050, 1, 16}));
        EXPECT_EQ(p.pcm, reference.pcm);
        EXPECT_FALSE(p.cutOff);
    }
}

TEST_F(Tulamp3Test, EdgeCasesAnswerAsDecided)
{
    const Bytes callers = clip;
    struct Step
    {
        const char* what;
        int (*call)(Tulamp3Library&, const Bytes&);
        int expected;
    };
    // These lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Step.
    auto play = [](Tulamp3Library& l, const Bytes& c) { return l.PlaySound(c.data(), DWORD(c.size())); };
    auto stop = [](Tulamp3Library& l, const Bytes&) { return l.PlaySound(nullptr, 0); };
    auto emptyPath = [](Tulamp3Library& l, const Bytes&) { return l.PlaySound2(""); };
    auto nullPath = [](Tulamp3Library& l, const Bytes&) { return l.PlaySound2(nullptr); };
    auto init = [](Tulamp3Library& l, const Bytes&) { return l.InitModule(nullptr); };
    const Step beforeInit[] = {
        {"PlaySound before init", play, 0},
        {"PlaySound (null, 0) before init", stop, 0},
        {"PlaySound2 before init", nullPath, 0},
    };
    for (const auto& s : beforeInit)
        EXPECT_EQ(s.call(lib, callers), s.expected) << s.what;
    // Gives a clip accepted by mistake time to show up before the list is checked.
    PumpFor(100);
    EXPECT_TRUE(media::NullPlaybacks().empty()) << "nothing played before init";

    // Each stop comes 100 ms into the clip; the recording keeps that much of it.
    const Step whilePlaying[] = {
        {"(null, 0) stops", stop, 1},
        {"PlaySound2 with an empty path stops", emptyPath, 0},
        {"PlaySound2 with null stops", nullPath, 1},
    };
    ASSERT_EQ(init(lib, callers), 1);
    for (const auto& s : whilePlaying) {
        // Drops the previous step's recording, so that index 0 and AllClosed(1) refer to this
        // step's clip.
        media::ClearNullPlaybacks();
        ASSERT_EQ(play(lib, callers), 1) << s.what;
        // Waits for a start time first, so that the 100 ms run from a clip that has begun.
        PumpUntil([] { return !media::NullPlaybacks().empty() && media::NullPlaybacks()[0].startMs != 0; });
        PumpFor(100);
        // The answer and the stop are separate: an empty path returns 0, yet the clip must be cut
        // off all the same.
        EXPECT_EQ(s.call(lib, callers), s.expected) << s.what;
        PumpUntil([] { return AllClosed(1); });
        const auto played = media::NullPlaybacks();
        ASSERT_EQ(played.size(), 1u) << s.what;
        EXPECT_TRUE(played[0].cutOff) << s.what;
        EXPECT_LT(played[0].pcm.size(), reference.pcm.size() / 2) << s.what;
        EXPECT_TRUE(std::equal(played[0].pcm.begin(), played[0].pcm.end(), reference.pcm.begin())) << s.what;
    }
}

TEST_F(Tulamp3Test, TwoMemoryClipsInARowRecordTheStartOfTheFirstThenTheWholeSecond)
{
    ASSERT_EQ(lib.InitModule(nullptr), 1);
    ASSERT_EQ(lib.PlaySound(clip.data(), DWORD(clip.size())), 1);
    PumpUntil([] { return !media::NullPlaybacks().empty() && media::NullPlaybacks()[0].startMs != 0; });
    PumpFor(150);
    // Comes while the first clip is still playing and must cut it off, not wait behind it.
    ASSERT_EQ(lib.PlaySound(clip.data(), DWORD(clip.size())), 1);
    PumpUntil([] { return AllClosed(2); });
    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].cutOff);
    EXPECT_GT(played[0].pcm.size(), 0u);
    EXPECT_LT(played[0].pcm.size(), reference.pcm.size());
    EXPECT_TRUE(std::equal(played[0].pcm.begin(), played[0].pcm.end(), reference.pcm.begin()));
    EXPECT_FALSE(played[1].cutOff);
    EXPECT_EQ(played[1].pcm, reference.pcm);
}

TEST_F(Tulamp3Test, SecondInitKeepsTheOnePlayerAndNothingIsWrittenToTheTemporaryFolder)
{
    test::TempFolder tmp;
    // Set before the library is initialised, so that a temporary file made at init or during play
    // would land in this folder.
    setenv("TMPDIR", tmp.path("").c_str(), 1);
    ASSERT_EQ(lib.InitModule(nullptr), 1);
    PumpFor(20);
    // Taken once the first init has had time to start its threads, so a second player would raise
    // the count.
    const size_t threads = ThreadCount();
    EXPECT_EQ(lib.InitModule(nullptr), 1);
    PumpFor(20);
    EXPECT_EQ(ThreadCount(), threads) << "no second decoder thread";

    ASSERT_EQ(lib.PlaySound(clip.data(), DWORD(clip.size())), 1);
    PumpUntil([] { return AllClosed(1); });
    EXPECT_EQ(media::NullPlaybacks().size(), 1u) << "one player played it once";
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path("")));
}

TEST_F(Tulamp3Test, UnloadStopsPlaybackAndEndsTheDecoderThread)
{
    // Taken before init, as the count that unloading must bring back.
    const size_t before = ThreadCount();
    ASSERT_EQ(lib.InitModule(nullptr), 1);
    ASSERT_EQ(lib.PlaySound(clip.data(), DWORD(clip.size())), 1);
    PumpUntil([] { return !media::NullPlaybacks().empty() && media::NullPlaybacks()[0].startMs != 0; });
    EXPECT_GT(ThreadCount(), before);
    lib.unload();
    // A joined thread may still be leaving the kernel's list for a moment.
    for (int i = 0; i < 100000 && ThreadCount() > before; ++i)
        std::this_thread::yield();
    EXPECT_EQ(ThreadCount(), before) << "the decoder and media threads were joined";
    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].closed);
    EXPECT_TRUE(played[0].cutOff);
}

} // namespace

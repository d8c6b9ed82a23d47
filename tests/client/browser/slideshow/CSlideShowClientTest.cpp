// The slide-show client against the slide-show stand-in (testing/fakes/fakeddeprogram): the
// pieces of a command text, and a slide show that is not running.

#include "client/browser/slideshow/CSlideShowClient.h"
#include "client/browser/slideshow/SlideShowProgram.h"
#include "platform/base/Trace.h"
#include "tests/client/browser/DdeLayerTestSupport.h"

#include <string>
#include <vector>

namespace win::test {
namespace {

class CSlideShowClientTest : public DdeLayerFixture
{
protected:
    void TearDown() override
    {
        trace::SetNone();
        DdeLayerFixture::TearDown();
    }
};

TEST_F(CSlideShowClientTest, EveryNonEmptyPieceIsOneExecute)
{
    // A client of its own hears when the stand-in has registered the service.
    RecordingDdeClient watcher(0);
    ASSERT_EQ(watcher.start(nullptr, nullptr), 1);
    const std::string out = runtime() + "/slides.txt";
    HANDLE program = spawn({ZX_FAKE_DDE_PROGRAM, "--out", out, "--end-on", "next 2", "CssPlug", "SlideShow"});
    ASSERT_TRUE(PumpUntil([&] { return watcher.traces.contains("DDE: Service CssPlug being registered "); }));

    SlideShowProgram slides;
    slides.Execute("show 1;;next 2;");
    EXPECT_EQ(finish(program), 0u);
    EXPECT_EQ(readFile(out), "show 1\nnext 2\n");
    watcher.stop();
}

TEST_F(CSlideShowClientTest, WithoutTheSlideShowItSaysSoAndGoesOn)
{
    std::vector<std::string> traces;
    trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    CSlideShowClient client;
    client.Execute("show 1");
    ASSERT_FALSE(traces.empty());
    bool said = false;
    for (const std::string& t : traces)
        said |= t.find("could not be made") != std::string::npos;
    EXPECT_TRUE(said);
}

} // namespace
} // namespace win::test

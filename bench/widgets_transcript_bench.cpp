// The transcript view, headless, in a 600 x 300 window: lines per second added to a full view
// (plain, and with five emoticon codes a line), the memory the model holds at the 1000-line cap,
// the time to paint a full screen, and scrolling line by line from the top to the bottom of
// 1000 lines with each step painted, and back from the bottom to the top. Each timed case has a
// reference in the same run: the drawing module's plain text drawing of the same rows, one
// TextOut per row in the view's font, with nothing laid out, so the ratio is the view's own cost.

#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/CTranscriptView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kPlaceholderId = 100;

// A 24-bit strip of two 16-pixel pictures on magenta.
std::string StripBmp()
{
    const int width = 32, height = 16, stride = width * 3;
    std::string file = "BM";
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(char((value >> (8 * i)) & 0xFF));
    };
    put(54 + stride * height, 4), put(0, 4), put(54, 4), put(40, 4), put(width, 4), put(height, 4), put(1, 2),
        put(24, 2), put(0, 4), put(stride * height, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = x % 16 > 2 && x % 16 < 13 && y > 2 && y < 13;
            file += inside ? std::string(x < 16 ? "\x00\x00\xDC" : "\xDC\x00\x00", 3) : std::string("\xFF\x00\xFF", 3);
        }
    return file;
}

// The emoticon set, written once into a temporary folder.
const std::string& EmoticonSetPath()
{
    static const std::string path = [] {
        const auto folder = std::filesystem::temp_directory_path() / "zx-transcript-bench";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "faces.bmp", std::ios::binary) << StripBmp();
        std::ofstream(folder / "set.emo", std::ios::binary)
            << "[settings]\nIconBitmap=faces.bmp\nWidthHeightIcon=16\nTransparentColor=0,0\n"
               "[EMOTE_ICON_DATA]\n1\t:)\n2\t:(\n";
        return (folder / "set.emo").string();
    }();
    return path;
}

// A 600 x 300 view in a top-level window of its own.
struct ViewBench
{
    win::HWND parent = nullptr;
    std::unique_ptr<CTranscriptView> view;

    explicit ViewBench(bool emoticons)
    {
        win::RegisterControlClasses();
        parent = win::CreateWindowEx(0, win::WC_STATIC, "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 640, 340, nullptr,
                                     nullptr, nullptr, nullptr);
        win::HWND placeholder =
            win::CreateWindowEx(0, win::WC_STATIC, "", win::WS_CHILD | win::WS_VISIBLE, 10, 10, 600, 300, parent,
                                reinterpret_cast<win::HMENU>(intptr_t(kPlaceholderId)), nullptr, nullptr);
        win::SendMessage(placeholder, win::WM_SETFONT, win::WPARAM(win::GetStockObject(win::DEFAULT_GUI_FONT)), 0);
        view = std::make_unique<CTranscriptView>();
        view->CreateOver(win::CWnd::FromHandle(parent), kPlaceholderId);
        if (emoticons)
            view->ApplyEmoticonSettings(EmoticonSetPath(), true, 5);
    }
    ~ViewBench()
    {
        view.reset();
        win::DestroyWindow(parent);
    }

    void Fill(int lines, bool emoticons)
    {
        for (int i = 0; i < lines; ++i)
            view->AddLine("member" + std::to_string(i % 9), Line(i, emoticons), win::RGB(0, 0, 0));
    }
    static std::string Line(int i, bool emoticons)
    {
        std::string text = "line " + std::to_string(i) + " of a conversation that runs on long enough to wrap ";
        text += emoticons ? ":) over :( two :) rows :) of :( text" : "over two rows of text and a bit";
        return text;
    }
    void Paint()
    {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }
    // The reference: the rows from first on, one screen of them at most, drawn as plain text.
    void DrawRowsPlain(size_t first, size_t count)
    {
        const TranscriptRows& rows = view->Model().Shown();
        win::HDC dc = win::GetDC(view->m_hWnd);
        const win::HGDIOBJ old = win::SelectObject(dc, win::GetStockObject(win::DEFAULT_GUI_FONT));
        const int height = view->LineHeight();
        for (size_t i = first; i < rows.size() && i < first + count; ++i)
            win::TextOut(dc, view->Margin(), view->Margin() + int(i - first) * height, rows[i].text.c_str(),
                         int(rows[i].text.size()));
        win::SelectObject(dc, old);
        win::ReleaseDC(view->m_hWnd, dc);
    }
    size_t Page() const { return size_t(std::max(1, view->Model().VisibleRows())); }
};

void BM_AddLine(benchmark::State& state)
{
    const bool emoticons = state.range(0) != 0;
    ViewBench bench(emoticons);
    bench.Fill(200, emoticons);
    int i = 200;
    for (auto _ : state)
        bench.view->AddLine("member", ViewBench::Line(i++, emoticons), 0);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(emoticons ? "with emoticons" : "plain");
}
BENCHMARK(BM_AddLine)->Arg(0)->Arg(1);

// Reference for adding: the rows one added line makes, drawn as plain text.
void BM_AddLineReference(benchmark::State& state)
{
    const bool emoticons = state.range(0) != 0;
    ViewBench bench(emoticons);
    bench.Fill(200, emoticons);
    const TranscriptRows& rows = bench.view->Model().Shown();
    size_t lastLineRows = 0;
    while (lastLineRows < rows.size() && rows[rows.size() - 1 - lastLineRows].sourceIndex == rows.back().sourceIndex)
        ++lastLineRows;
    for (auto _ : state)
        bench.DrawRowsPlain(rows.size() - lastLineRows, lastLineRows);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(emoticons ? "with emoticons" : "plain");
}
BENCHMARK(BM_AddLineReference)->Arg(0)->Arg(1);

// Bytes held by the lines and both row arrays, at the cap.
size_t ModelBytes(const TranscriptModel& model)
{
    size_t bytes = 0;
    for (const std::string& name : model.Names())
        bytes += sizeof name + name.capacity();
    for (const CTranscriptLine& line : model.Lines())
        bytes += sizeof line + line.text.capacity() + line.separatorText.capacity();
    for (const CTranscriptRow& row : model.Shown()) {
        bytes += sizeof row + row.text.capacity() + row.emoticons.capacity() * sizeof(CTranscriptEmoticon);
        for (const CTranscriptEmoticon& e : row.emoticons)
            bytes += e.code.capacity();
    }
    return bytes;
}

void BM_MemoryAtCap(benchmark::State& state)
{
    const bool emoticons = state.range(0) != 0;
    ViewBench bench(emoticons);
    for (auto _ : state)
        bench.Fill(1000, emoticons);
    state.counters["lines"] = double(bench.view->Model().LineCount());
    state.counters["bytes"] = double(ModelBytes(bench.view->Model()));
}
BENCHMARK(BM_MemoryAtCap)->Arg(0)->Arg(1)->Iterations(1);

void BM_PaintFullScreen(benchmark::State& state)
{
    const bool emoticons = state.range(0) != 0;
    ViewBench bench(emoticons);
    bench.Fill(100, emoticons);
    for (auto _ : state)
        bench.Paint();
    state.SetLabel(emoticons ? "with emoticons" : "plain");
}
BENCHMARK(BM_PaintFullScreen)->Arg(0)->Arg(1);

void BM_PaintFullScreenReference(benchmark::State& state)
{
    const bool emoticons = state.range(0) != 0;
    ViewBench bench(emoticons);
    bench.Fill(100, emoticons);
    for (auto _ : state)
        bench.DrawRowsPlain(size_t(bench.view->Model().TopRow()), bench.Page());
    state.SetLabel(emoticons ? "with emoticons" : "plain");
}
BENCHMARK(BM_PaintFullScreenReference)->Arg(0)->Arg(1);

// Line by line through 1000 lines, each step painted: down from the top (0) or up from the
// bottom (1).
void BM_Scroll(benchmark::State& state)
{
    const bool up = state.range(0) != 0;
    ViewBench bench(false);
    bench.Fill(1000, false);
    const TranscriptModel& model = bench.view->Model();
    for (auto _ : state) {
        bench.view->SendMessage(win::WM_VSCROLL, up ? win::SB_BOTTOM : win::SB_TOP, 0);
        bench.view->UpdateWindow();
        while (up ? model.Position() > 0 : model.Position() < model.Maximum()) {
            bench.view->SendMessage(win::WM_VSCROLL, up ? win::SB_LINEUP : win::SB_LINEDOWN, 0);
            bench.view->UpdateWindow();
        }
    }
    state.counters["steps"] = double(model.Maximum());
    state.SetLabel(up ? "bottom to top" : "top to bottom");
}
BENCHMARK(BM_Scroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reference for either scroll: a screen of rows drawn as plain text once per step.
void BM_ScrollReference(benchmark::State& state)
{
    ViewBench bench(false);
    bench.Fill(1000, false);
    const int steps = bench.view->Model().Maximum();
    const size_t first = size_t(bench.view->Model().TopRow());
    for (auto _ : state)
        for (int step = 0; step <= steps; ++step)
            bench.DrawRowsPlain(first, bench.Page());
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_ScrollReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
